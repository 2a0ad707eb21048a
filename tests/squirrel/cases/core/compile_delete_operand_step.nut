// The operand of delete names a slot that is never read, so stepping it
// with a postfix ++ or -- is refused; a stepped local stays a local, for
// delete to refuse as such. A nested expression inside the operand may step.
local g = {a = 1, t = {x = 1}};
foreach (src in ["delete a++;", "delete a--", "delete ::a++", "delete t.x++", "delete t[\"x\"]--",
                 "delete this.x++", "delete -a++", "delete typeof t.x++", "delete t.x++ .y",
                 "delete f().x++", "delete (t.x)++", "delete 1++", "delete ++t.x",
                 "local x; delete x++", "delete this++", "delete vargv++",
                 "local x; return function() { delete x++; }", "local x; delete -x++",
                 "local i = \"x\"; delete t[i++]; return t.len();", "delete 1", "delete f()", "delete (a)"]) {
    try { print(compilestring(src).call(g) + "\n"); } catch (e) print(e + "\n");
}
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't '++' or '--' an expression
// expect: can't delete an expression
// expect: cannot delete an (outer) local
// expect: cannot delete an (outer) local
// expect: cannot delete an (outer) local
// expect: cannot delete an (outer) local
// expect: can't delete an expression
// expect: 0
// expect: can't delete an expression
// expect: can't delete an expression
// expect: can't delete an expression
