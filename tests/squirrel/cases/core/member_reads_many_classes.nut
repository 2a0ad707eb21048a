// One member read seeing many classes: the same name sits at another place
// in each, classes come and go, methods are replaced and added while the
// read keeps running, and a class and its instances share the site.
class A { x = 1; function f() { return "A.f"; } }
class B { y = 2; z = 3; x = 4; function f() { return "B.f"; } }
class C extends A { w = 5; function f() { return "C.f " + base.f(); } }
class D extends B { x = 6; }
local read = @(o) o.x + " " + o.f();
local objs = [A(), B(), C(), D(), A, B, C, D];
local line = "";
for (local r = 0; r < 3; r++)
    foreach (o in objs) line += read(o) + ";";
print(line + "\n");
// a method replaced and one added after the site has read them
A.f <- function() { return "A.f2"; };
A.g <- function() { return "A.g"; };
print(read(A()) + " " + read(C()) + " " + A().g() + "\n");
// classes made and dropped in a loop: each new class is read correctly
local out = [];
for (local i = 0; i < 50; i++) {
    local K = i % 2 ? class { x = i; function f() { return "odd"; } }
                    : class { pad = 0; x = -i; function f() { return "even"; } };
    if (i % 10 == 0) collectgarbage();
    out.push(read(K()));
}
print(out[0] + "|" + out[1] + "|" + out[48] + "|" + out[49] + "\n");
// a field's default read through the class, then through an instance
class E { x = "default"; function f() { return "E.f"; } }
local e = E();
e.x = "set";
print(read(E) + " " + read(e) + "\n");
// a missing member after hits still goes the slow way
try { read(class { function f() { return 1; } }); } catch (err) { print("E " + err + "\n"); }
// expect: 1 A.f;4 B.f;1 C.f A.f;6 B.f;1 A.f;4 B.f;1 C.f A.f;6 B.f;1 A.f;4 B.f;1 C.f A.f;6 B.f;1 A.f;4 B.f;1 C.f A.f;6 B.f;1 A.f;4 B.f;1 C.f A.f;6 B.f;1 A.f;4 B.f;1 C.f A.f;6 B.f;
// expect: 1 A.f2 1 C.f A.f2 A.g
// expect: 0 even|1 odd|-48 even|49 odd
// expect: default E.f set E.f
// expect: E the index 'x' does not exist
