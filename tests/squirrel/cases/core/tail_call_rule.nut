// Which `return f(...)` replaces the caller's frame: any function's but a
// chunk's own (a compiled string's, the script's), a generator's too, and a
// constructor's (the instance is still the result); not inside a try block,
// nor once the result is stored in a local. getstackinfos shows it.
function where() {
  local s = "", i = 2;
  while (true) { local si = getstackinfos(i); if (!si) break; s += si.func + ":" + si.line + " "; i++; }
  return s;
}
function probe(...) { ::seen <- where(); return "r"; }
function plain() { return probe(); }
function viaLocal() { local p = probe; return p(1, 2); }
function storedFirst() { local x; return x = probe(); }
function inTry() { try { return probe(); } catch (e) {} }
function lambda() { return (@() probe())(); }
function gen() { yield 1; return probe(); }
class K { x = 1; constructor() { x = 2; return probe(); } }
class K2 extends K { constructor() { return base.constructor(); } }
foreach (f in [plain, viaLocal, storedFirst, inTry, lambda]) print(f() + " " + ::seen + "\n");
local g = gen();
resume g;
print((resume g) + " " + ::seen + g.getstatus() + "\n");
local k = K2();
print(typeof k + " " + k.x + " " + ::seen + "\n");
print(compilestring("return probe();", "chunk")() + " " + ::seen + "\n");
// an uncaught error's call stack
function fail() { throw "stop"; }
function failGen() { yield 0; return fail(); }
g = failGen();
resume g;
resume g;
// expect: r probe:10 main:19 
// expect: r probe:10 main:19 
// expect: r probe:10 storedFirst:13 main:19 
// expect: r probe:10 inTry:14 main:19 
// expect: r probe:10 main:19 
// expect: r probe:10 main:22 dead
// expect: instance 2 probe:10 main:23 
// expect: r probe:10 main:1 main:25 
// expect runtime error: stop
// expect stderr in order: CALLSTACK
// expect stderr in order: *FUNCTION [fail()] tail_call_rule.nut line [27]
// expect stderr in order: *FUNCTION [main()] tail_call_rule.nut line [31]
// expect stderr in order: LOCALS
