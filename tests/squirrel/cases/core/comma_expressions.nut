// A parenthesised comma expression yields its last part wherever it stands,
// without disturbing the registers of the expression around it; parts read
// only for their effect still run, so a missing slot raises.
function f(a, b) { return a * 10 + b; }
local a = [7, 8, 9];
local x = 0;
class C { v = (1, 2); function m() { return (this.v, this.v + 1); } }
local rows = [
    ["call argument", f((1, 2), 3), 23],
    ["index", a[(0, 1)], 8],
    ["operands", 1 + (2, 3) * (4, 5), 16],
    ["string concatenation", "a" + (x++, x) + "b", "a1b"],
    ["class member and method", C().m(), 3],
    ["array items", [(1, 2), (3, 4)].len(), 2],
    ["lambda body", (@(n) (n, n * 2))(4), 8],
    ["returned", (function() { local u = 5; return (u, u + 1); })(), 6],
    ["table slot", { a = 1, b = (2, 3), c = 4 }.b, 3],
];
foreach (r in rows) if (r[1] != r[2]) print(r[0] + ": got " + r[1] + "\n");
if ((x = 5, x == 5)) print("condition\n");
local n = 0;
for (local i = 0; i < 3; i++, n += 2) {}
print(n + "\n");

local g = { k = 1 };
local raises = [
    function() { (g.k, g.nope, 1); },
    function() { for (local i = 0; i < 3; i++, nosuch) {} },
    function() { for (nosuch; false;) {} },
    function() { local q = (nosuch, 1); },
    function() { g.k, nosuch; },
];
foreach (fn in raises) {
    try { fn(); print("no error\n"); } catch (e) { print(e + "\n"); }
}
// expect: condition
// expect: 6
// expect: the index 'nope' does not exist
// expect: the index 'nosuch' does not exist
// expect: the index 'nosuch' does not exist
// expect: the index 'nosuch' does not exist
// expect: the index 'nosuch' does not exist
