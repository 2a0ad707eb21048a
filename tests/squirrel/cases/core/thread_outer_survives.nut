// A closure made inside a suspended thread keeps the captured variable
// (which still lives on that thread's stack) valid after the thread object
// itself becomes unreachable and the collector runs.
local getter = null;
local t = newthread(function() {
    local hidden = 41;
    getter = function() { return ++hidden; };
    suspend(1);
    return 0;
});
t.call();
t = null;
collectgarbage();
local junk = [];
for (local i = 0; i < 1000; i++) junk.push({ a = i });
print(getter() + " " + getter() + "\n");
// expect: 42 43
