// A hook that raises while an error unwinds a frame: its error is dropped
// and the script's own error reaches the catch.
function hook(t, src, line, fn) { if (t == 'r') throw "hook" + line; }
function bad() { throw "orig" + 1; }
setdebughook(hook);
try { bad(); } catch (e) { print("caught " + e + "\n"); }
local g = (function() { yield 1; })();
setdebughook(null);
print("done " + (resume g) + "\n");
// expect: caught orig1
// expect: done 1
