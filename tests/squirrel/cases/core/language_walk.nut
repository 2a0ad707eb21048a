// Number printing, shifts and wrap-around, captured loop variables, switch
// fall-through, loop control inside try, string escapes, keys, enums, consts.
foreach (x in [1e6, 100000.0, 1e5, 123456.0, 1234567.0, 0.0001, 0.00001, 1.0/3, 2.0/3, 1e15, 1e16, 16777216.0, 16777217.0, 3.14159265, -1e-7, 255.0/256]) print(x + " ");
print("\n");
foreach (s in [1 << 31, 1 << 32, 1 << 33, -1 >> 31, -1 >>> 31, 1 >>> 0, -1 >>> 0, 5 << -1, 0x7fffffff + 1, -0x7fffffff - 2, 0xffffffff * 2, 65536 * 65536]) print(s + " ");
print("\n");
local fs = [];
for (local i = 0; i < 3; i++) fs.push(@() i);
foreach (f in fs) print(f() + " ");
foreach (i, v in [10, 20]) fs.push(@() i + v);
print(fs[3]() + " " + fs[4]() + "\n");
switch (2) { case 1: print("1"); case 2: print("2"); case 3: print("3"); break; default: print("d"); }
print("\n");
for (local i = 0; i < 5; i++) { try { if (i == 1) continue; if (i == 3) break; print(i); } catch (e) {} }
print("\n");
local g = (function() { yield 1; yield 2; })();
print(resume g); print(resume g); print(g.getstatus()); print("\n");
print(@"a
b""c" + "\x41\t|" + "\n");
print('\'' + '"' + "\\" + "\n");
local t = {}; t[1] <- "a"; t[1.0] <- "b"; t["1"] <- "c"; print(t.len() + " " + t[1] + "\n");
print(("abc" + 1 + 2) + " " + (1 + 2 + "abc") + " " + (1.5 + "x") + " " + (true + "") + "\n");
local a = [1, 2, 3]; a[1] += 5; a[2] *= 2; print(a[0] + a[1] + a[2] + "\n");
local s = 0; foreach (c in "abc") s += c; print(s + "\n");
print(typeof (1, 2.0) + " " + ("a" in {a = 1}) + " " + (2 in [1, 2]) + "\n");
local o = {x = 1, function f() { return this.x; }}; print(o.f() + " " + o.f.call({x = 9}) + "\n");
enum E { A, B = 5, C, D = "s" } print(E.A + " " + E.B + " " + E.C + " " + E.D + "\n");
const K = 10; print(K * 2 + "\n");
print(-2147483648 % -1 + " " + (7 % -3) + " " + (-7.5 % 2) + " " + (2147483647 + 1) + "\n");
local bad = 0; try { bad = 1 / 0; } catch (e) print(e + "\n");
print((0.1 + 0.2) + " " + (0.1 + 0.2 == 0.3) + " " + (1e38 * 10) + " " + (-1e38 * 10) + "\n");
// expect: 1e+06 100000 100000 123456 1.23457e+06 0.0001 1e-05 0.333333 0.666667 1e+15 1e+16 1.67772e+07 1.67772e+07 3.14159 -1e-07 0.996094 
// expect: -2147483648 1 2 -1 1 1 -1 -2147483648 -2147483648 2147483647 -2 0 
// expect: 3 3 3 21 21
// expect: 23
// expect: 02
// expect: 12suspended
// expect: a
// expect: b"cA	|
// expect: 73\
// expect: 3 a
// expect: abc12 3abc 1.5x true
// expect: 14
// expect: 294
// expect: float true false
// expect: 1 9
// expect: 0 5 1 s
// expect: 20
// expect: 0 1 -1.5 -2147483648
// expect: division by zero
// expect: 0.3 true inf -inf
