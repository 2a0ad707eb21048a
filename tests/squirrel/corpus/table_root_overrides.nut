// replacing built-ins in the root table
local realPrint = ::print; local lines = 0;
::print = function(s) { lines++; realPrint("[" + lines + "] " + s); };
print("hello\n"); print("world\n");
class Talker { function say(x) { print("talker says " + x + "\n"); } }
Talker().say("hi");
local oldType = ::type; ::type <- function(v) { return "T:" + oldType(v); }; print(type(5) + " " + typeof 5 + "\n");
::assert = function(c, msg = "assertion") { if (!c) print("soft assert failed: " + msg + "\n"); };
assert(1 == 2, "math"); assert(true); print("after asserts\n");
delete ::type; try { type(1); } catch (e) { print("type gone: " + e + "\n"); }
::print = realPrint; print("restored " + lines + "\n");
local rt = getroottable(); local names = ["print", "array", "typeof", "newthread", "compilestring", "file", "stdout", "dofile"]; foreach (n in names) print(n + ":" + (n in rt) + " "); print("\n");
rt.myglobal <- 5; print(myglobal + ::myglobal + "\n");
