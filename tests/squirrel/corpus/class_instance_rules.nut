class A { x = 1; arr = [1]; tbl = {}; static S = "s"; function m() { return "m:" + typeof this; } constructor() {} }
local a = A();
try { a.newf <- 1; } catch (e) { print("newslot inst: " + e + "\n"); }
try { a.nof = 1; } catch (e) { print("set inst: " + e + "\n"); }
try { delete a.x; } catch (e) { print("delete inst: " + e + "\n"); }
try { print(A.m() + "\n"); } catch (e) { print("class call: " + e + "\n"); }
print(A.x + " " + A.S + " " + a.S + "\n");
try { a.S = "changed"; print("static via inst " + A.S + "\n"); } catch (e) { print("set static: " + e + "\n"); }
try { A.x = 5; print("class field set " + A.x + "\n"); } catch (e) { print("set class: " + e + "\n"); }
try { A.S = "cs"; print("class static set " + A.S + "\n"); } catch (e) { print("set class static: " + e + "\n"); }
local b = A(); b.arr.push(2); print(a.arr.len() + " " + (a.arr == b.arr) + "\n");
a.tbl.k <- 1; print(b.tbl.len() + "\n");
local c = clone a; c.x = 99; print(a.x + " " + c.x + " " + (c.arr == a.arr) + " " + (c instanceof A) + "\n");
print(a.rawin("x") + " " + A.rawin("m") + " " + a.rawget("x") + "\n");
try { a.rawset("x", 7); print(a.x + "\n"); } catch (e) { print("rawset: " + e + "\n"); }
try { a.rawset("nope", 7); } catch (e) { print("rawset new: " + e + "\n"); }
try { A.rawset("late", 1); print("class rawset late " + A.late + "\n"); } catch (e) { print("class rawset: " + e + "\n"); }
print(typeof A.getattributes + " " + typeof a.getclass + "\n");
try { print(a.len() + "\n"); } catch (e) { print("inst len: " + e + "\n"); }
try { foreach (k, v in A) {} print("class foreach ok\n"); } catch (e) { print(e + "\n"); }
local fields = []; foreach (k, v in a) fields.push(k); fields.sort(); foreach (f in fields) print(f + " "); print("\n");
class B extends A { y = 2; constructor() { base.constructor(); y = x + 10; } }
local bb = B(); print(bb.y + " " + bb.m() + " " + (bb instanceof A) + "\n");
try { class C2 extends 5 {} } catch (e) { print("extends int: " + e + "\n"); }
try { local notcls = {}; class C3 extends notcls {} } catch (e) { print("extends table: " + e + "\n"); }
