// Compile errors of assignments (through base, to constants, to values), of
// increments, deletes and parameter lists, as compilestring reports them.
foreach (src in ["base.x = 1", "base.x <- 1", "base.x += 1", "base.x -= 1", "base.x++", "--base.x",
                 "base = 1", "base[1] = 2", "delete base.x", "delete base[1]", "base.x.y = 1",
                 "local a = base.x", "base.f()", "1 = 2", "f() = 1", "(a) = 1", "-a = 2",
                 "a += 1 += 2", "++1", "1++", "const C = 1; C = 2;", "const C = 1; C += 2;",
                 "const C = 1; C++;", "enum E {A} E.A = 1", "function f(a = 1, b) {}",
                 "function f(..., a) {}", "function f(a = 1, ...) {}", "function f(a b) {}",
                 "function f(1) {}", "function f(a,) {}", "local x = 0; x <- 1;"]) {
    try { compilestring(src); print(src + " => ok\n"); } catch (e) print(src + " => " + e + "\n");
}
// expect: base.x = 1 => can't assign expression
// expect: base.x <- 1 => can't assign expression
// expect: base.x += 1 => can't assign expression
// expect: base.x -= 1 => can't assign expression
// expect: base.x++ => can't '++' or '--' an expression
// expect: --base.x => can't '++' or '--' an expression
// expect: base = 1 => 'base' cannot be modified
// expect: base[1] = 2 => can't assign expression
// expect: delete base.x => can't delete an expression
// expect: delete base[1] => can't delete an expression
// expect: base.x.y = 1 => ok
// expect: local a = base.x => ok
// expect: base.f() => ok
// expect: 1 = 2 => can't assign expression
// expect: f() = 1 => can't assign expression
// expect: (a) = 1 => can't assign expression
// expect: -a = 2 => can't assign expression
// expect: a += 1 += 2 => can't assign expression
// expect: ++1 => can't '++' or '--' an expression
// expect: 1++ => can't '++' or '--' an expression
// expect: const C = 1; C = 2; => can't assign expression
// expect: const C = 1; C += 2; => can't assign expression
// expect: const C = 1; C++; => can't '++' or '--' an expression
// expect: enum E {A} E.A = 1 => can't assign expression
// expect: function f(a = 1, b) {} => expected '='
// expect: function f(..., a) {} => expected ')'
// expect: function f(a = 1, ...) {} => function with default parameters cannot have variable number of parameters
// expect: function f(a b) {} => expected ')' or ','
// expect: function f(1) {} => expected 'IDENTIFIER'
// expect: function f(a,) {} => ok
// expect: local x = 0; x <- 1; => can't 'create' a local slot
