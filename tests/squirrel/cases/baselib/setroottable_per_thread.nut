// Each thread has a root table of its own, its creator's when it starts:
// setroottable inside a thread leaves the other threads' roots alone.
local old = getroottable();
local nr = { print = ::print, getroottable = ::getroottable };
local t = newthread(function() { setroottable(nr); return getroottable() == nr; });
::print(t.call() + " " + (getroottable() == old) + " " + (getroottable() == nr) + "\n");
local t2 = newthread(function() { return getroottable() == old; });
::print(t2.call() + "\n");
setroottable(nr);
local t3 = newthread(function() { return (getroottable() == nr) + " " + (::print == print); });
::print(t3.call() + "\n");
setroottable(old);
// expect: true true false
// expect: true
// expect: true true
