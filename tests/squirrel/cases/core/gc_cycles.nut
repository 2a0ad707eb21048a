// Cycles that become unreachable are freed by collectgarbage(); reachable
// ones survive, and weak references to freed objects read as null.
// sanitizers: no gc stress (under stress the cycles are gone before collectgarbage counts them)
collectgarbage();
function makeCycles(n) {
    for (local i = 0; i < n; i++) {
        local a = {}, b = { other = a };
        a.other <- b;
    }
}
makeCycles(20); // few enough that no automatic collection runs first
print((collectgarbage() >= 40) + "\n");
local keep = {};
keep.self <- keep;
local w = keep.weakref();
local gone = {};
gone.self <- gone;
local wg = gone.weakref();
gone = null;
collectgarbage();
print((w.ref() == keep) + " " + (wg.ref() == null) + "\n");
class Node { next = null; }
local n1 = Node(), n2 = Node();
n1.next = n2; n2.next = n1;
n1 = null; n2 = null;
print((collectgarbage() >= 2) + "\n");
// expect: true
// expect: true true
// expect: true
