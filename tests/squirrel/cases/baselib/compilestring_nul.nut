// compilestring reads its source and its name as C strings: both stop at a
// NUL byte, whatever follows it.
local f = compilestring("print(\"a\\n\");\x00print(\"b\\n\");");
f();
local g = compilestring("return 5\x00 + + ;");
print(g() + "\n");
try { compilestring("local x = \x00;"); } catch (e) { print("E:" + e + "\n"); }
try { compilestring("local x = ;", "na\x00me"); } catch (e) { print("E2:" + e + "\n"); }
local h = compilestring("throw \"x\"", "na\x00me");
try { h(); } catch (e) { print("E3:" + e + "\n"); }
print(h.getinfos().src + "|\n");
local z = compilestring("\x00garbage ++ ;");
print(typeof z() + "\n");
// expect: a
// expect: 5
// expect: E:expression expected
// expect: E2:expression expected
// expect: E3:x
// expect: na|
// expect: null
