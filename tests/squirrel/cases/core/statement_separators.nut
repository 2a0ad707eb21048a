// A statement that is an if's branch ends like any other, with ';', a new
// line or a '}', before 'else'; class members are separated by ';' only.
function t(src) { try { print(compilestring(src)() + "\n"); } catch (e) { print("error: " + e + "\n"); } }
t("local x; if (1) x = 1 else x = 2; return x;");
t("if (0) return 1 else return 2;");
t("local x = 0; if (1) x++; else x--; return x;");
t("local x = 0; if (0) x++\nelse x--\nreturn x;");
t("if (1) { } else { } return \"blocks\";");
t("if (1) ; else ; return \"empty\";");
t("local r = 0; if (1) if (0) r = 1; else r = 2; return r;");
t("local f = function() { if (1) return 1 else return 2 }; return f();");
t("class C { x = 1, y = 2 } return C().y;");
t("class C { x = 1; y = 2 } return C().y;");
t("class C { x = 1\ny = 2 } return C().y;");
t("class C </ a = 1, b = 2 /> { x = 1 } return C.getattributes(null).b;");
t("local t = { a = 1, b = 2 }; return t.b;");
t("local t = { a = 1; b = 2 }; return t.b;");
// expect: error: end of statement expected (; or lf)
// expect: error: end of statement expected (; or lf)
// expect: 1
// expect: -1
// expect: blocks
// expect: empty
// expect: 2
// expect: error: end of statement expected (; or lf)
// expect: error: expected 'IDENTIFIER'
// expect: 2
// expect: 2
// expect: 2
// expect: 2
// expect: error: expected 'IDENTIFIER'
