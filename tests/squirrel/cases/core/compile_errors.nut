// Compile errors come back from compilestring as catchable errors with the
// reference's texts; the compiler survives deep nesting and bad input.
function err(src) { try { compilestring(src); return "ok"; } catch (e) { return e; } }
local deep = "";
for (local i = 0; i < 60; i++) deep += "{";
print(err(deep) + "\n");
print(err("local x = [1, 2") + "\n");
print(err("function f( { }") + "\n");
print(err("x <- ;") + "\n");
print(err("const A = 1; A++;") + "\n");
print(err("enum E { A, B } print(E.C);") + "\n");
print(err("return 1\n2") + "\n");
// expect: expression expected
// expect: expression expected
// expect: expected 'IDENTIFIER'
// expect: expression expected
// expect: can't '++' or '--' an expression
// expect: invalid constant [E.C]
// expect: ok
