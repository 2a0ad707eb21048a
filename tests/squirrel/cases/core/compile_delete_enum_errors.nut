// delete takes a slot, never a local, an outer local or this; an enum is no
// value of its own, only its members are (a constant table likewise).
foreach (src in ["local a = {x = 1}; delete a;", "local a = {x = 1}; return function() { delete a; }",
                 "delete this;", "delete 1;", "local t = {x = 1}; delete t.x; return t.len();",
                 "enum E { A } return typeof E;", "enum E { A } local x = E; return x;",
                 "enum E { A } return E[0];", "enum E { A = 3 } return E.A;", "enum E { A } return E.B;",
                 "getconsttable().T <- {k = 7}; return 0;", "return T.k;", "return T;"]) {
    try { print(compilestring(src)() + "\n"); } catch (e) print(e + "\n");
}
// expect: cannot delete an (outer) local
// expect: cannot delete an (outer) local
// expect: cannot delete an (outer) local
// expect: can't delete an expression
// expect: 0
// expect: expected '.'
// expect: expected '.'
// expect: expected '.'
// expect: 3
// expect: invalid constant [E.B]
// expect: 0
// expect: 7
// expect: expected '.'
