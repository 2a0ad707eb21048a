// thread.call passes its arguments; the thread runs with the root table as this.
local t = newthread(function(a, b) { return (this == getroottable()) + " " + (a + b); });
print(t.call(2, 3) + "\n");
// expect: true 5
