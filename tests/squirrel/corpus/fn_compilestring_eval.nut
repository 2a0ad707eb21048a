// dynamic code: compilestring as an expression evaluator, with bad inputs
function evalExpr(src) { try { local f = compilestring("return (" + src + ");", "expr"); return f(); } catch (e) { return "error: " + e; } }
foreach (s in ["1 + 2 * 3", "10 / 4", "10 / 4.0", "\"a\" + 1", "[1,2,3].len()", "(function() { return 42; })()", "1 +", "foo", "typeof {}", "0x10 << 2", "1 == 1.0", "\"abc\".slice(1)", "2147483647 + 1", "-(-2147483648)", ")", "{a=1}.a"]) print(s + " => " + evalExpr(s) + "\n");
local counter = compilestring("local n = 0; return function() { return ++n; };")();
print(counter() + counter() + counter() + "\n");
local withArgs = compilestring("return vargv.len() + \":\" + (vargv.len() ? vargv[0] : \"none\");");
print(withArgs() + " " + withArgs(5, 6) + "\n");
::shared <- 1; compilestring("::shared += 10; shared2 <- shared * 2;")(); print(::shared + " " + ::shared2 + "\n");
local env = { x = 5 }; print(compilestring("return x * 2;").call(env) + "\n");
local defs = ["function sq(x) { return x * x; }", "function cube(x) { return x * sq(x); }"];
foreach (d in defs) compilestring(d)(); print(sq(7) + " " + cube(3) + "\n");
try { compilestring("local x = 1; x.y.z = 2;")(); } catch (e) { print("runtime in compiled: " + e + "\n"); }
try { compilestring("class { }"); } catch (e) { print("compile: " + e + "\n"); }
try { compilestring("function (a, a) {}"); } catch (e) { print("compile2: " + e + "\n"); }
try { compilestring("local a = 1; local a = 2;"); print("redeclared local ok\n"); } catch (e) { print("compile3: " + e + "\n"); }
try { compilestring("break;"); } catch (e) { print("compile4: " + e + "\n"); }
try { compilestring("return 1 2;"); } catch (e) { print("compile5: " + e + "\n"); }
try { compilestring("x = 'ab';"); } catch (e) { print("compile6: " + e + "\n"); }
try { compilestring("local s = \"unterminated;"); } catch (e) { print("compile7: " + e + "\n"); }
try { compilestring("/* open comment"); } catch (e) { print("compile8: " + e + "\n"); }
try { compilestring("if (1) { "); } catch (e) { print("compile9: " + e + "\n"); }
try { compilestring("local t = { a = 1 b = 2 };"); print("no comma ok\n"); } catch (e) { print("compile10: " + e + "\n"); }
try { compilestring("const C = 1; C = 2;"); } catch (e) { print("compile11: " + e + "\n"); }
try { compilestring("enum E { A, B } E.A = 3;"); } catch (e) { print("compile12: " + e + "\n"); }
try { compilestring("local x = 08;"); print("08 ok\n"); } catch (e) { print("compile13: " + e + "\n"); }
try { compilestring("local x = 1.2.3;"); } catch (e) { print("compile14: " + e + "\n"); }
try { compilestring("return base.x;")(); } catch (e) { print("compile15: " + e + "\n"); }
