// Names a class statement takes: a dotted path from this or, after '::', from
// the root table; the errors of everything else.
local srcs = ["class )", "class", "class;", "class -1 {}", "class {}", "class this {}", "class ::A.B {}", "class ::A::B {}", "class A::B {}", "class A.B.C {}",
  "class ::Made { x = 1; } return ::Made().x", "local T = {}; class T.C { y = 2; } return T.C().y", "local x = 1; class x.y {}", "function A::B() {}"];
foreach (s in srcs) {
    try {
        local f = compilestring(s);
        try { print(s + " => " + f() + "\n"); } catch (e) print(s + " => runs: " + e + "\n");
    } catch (e) print(s + " => " + e + "\n");
}
// expect: class ) => expression expected
// expect: class => expression expected
// expect: class; => expression expected
// expect: class -1 {} => invalid class name
// expect: class {} => invalid class name
// expect: class this {} => cannot create a class in a local with the syntax(class <local>)
// expect: class ::A.B {} => runs: the index 'A' does not exist
// expect: class ::A::B {} => expected '{'
// expect: class A::B {} => expected '{'
// expect: class A.B.C {} => runs: the index 'A' does not exist
// expect: class ::Made { x = 1; } return ::Made().x => 1
// expect: local T = {}; class T.C { y = 2; } return T.C().y => 2
// expect: local x = 1; class x.y {} => runs: indexing integer with string
// expect: function A::B() {} => runs: the index 'A' does not exist
