// A script function resolves global names in the root table that was current
// when it was made (by its declaration, a function expression or
// compilestring); setroottable affects the functions made after it.
::x <- "old";
local env = {};
local oldroot = getroottable();
function before() { return x; }
local lam = @() x;
local compiled = compilestring("return x;");
function maker() { return @() x; }
local nr = { x = "new" };
setroottable(nr);
function after() { return x; }
local made = maker();
::print(before.call(env) + " " + lam.call(env) + " " + compiled.call(env) + " " +
        after.call(env) + " " + made.call(env) + "\n");
::print((before.getroot() == oldroot) + " " + (after.getroot() == nr) + "\n");
class K { function m() { return x; } }
::print(K().m() + " " + newthread(@() x).call() + "\n");
setroottable(oldroot);
oldroot.x = "old2";
::print(before.call(env) + " " + after.call(env) + " " + maker().call(env) + " " + K().m() + "\n");
// expect: old old old new new
// expect: true true
// expect: new new
// expect: old2 new old2 new
