// getconsttable/setconsttable as the compiler sees them: constants and enums
// land in the table, a replaced table changes what later compiles resolve; the
// values a constant may take and the errors of the rest.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + v + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
function run(cases) {
    foreach (i, f in cases) {
        try { print(i + " " + show(f()) + "\n"); }
        catch (e) { print(i + " E: " + e + "\n"); }
    }
}
const K = 10;
enum E { A, B = 5, C }
local ct = getconsttable();
local saved = ct;
run([
 @() ct.K, @() typeof ct.E, @() ct.E.C, @() ct.len(), @() ("K" in ct),
 @() (setconsttable({ X = 5, K = 99 }), compilestring("return X + K")()), @() compilestring("return K")(),
 @() (function() { try { return compilestring("return E.A")(); } catch (e) return e; })(),
 @() (setconsttable(saved), compilestring("return K")()), @() compilestring("const K2 = 3; return K2")(), @() getconsttable().K2,
 @() compilestring("enum F { Z = \"z\" } return F.Z")(), @() typeof getconsttable().F, @() compilestring("const K = 1;"),
 @() (getconsttable().NEW <- 42, compilestring("return NEW")()), @() (delete getconsttable().NEW, compilestring("return NEW")),
 @() compilestring("const S = -5; return S")(), @() compilestring("const F = 1.5; return F")(), @() compilestring("const B = true; return B")(),
 @() compilestring("const N = null;"), @() compilestring("const T = {};"), @() compilestring("const M = -\"x\";"), @() compilestring("enum G { A = 1.5, B } return G.B")(),
 @() compilestring("enum H { A = -1, B } return H.B")(), @() compilestring("enum I { A = \"s\", B } return I.B")(),
]);
foreach (s in ["const M = -\"x\";", "const M = -true;", "const M = -;", "const M = -null;", "const M = null;", "const M = x;", "enum E { A = -\"s\" }", "enum E { A = -true }", "enum E { A = x }", "const M = - 5; return M", "const M = --5;"])
    try { local f = compilestring(s); print(s + " => ok " + f() + "\n"); } catch (e) print(s + " => " + e + "\n");
// expect: 0 integer:10
// expect: 1 'table'
// expect: 2 integer:1
// expect: 3 integer:2
// expect: 4 bool:true
// expect: 5 integer:104
// expect: 6 integer:99
// expect: 7 'the index 'E' does not exist'
// expect: 8 integer:10
// expect: 9 integer:3
// expect: 10 integer:3
// expect: 11 'z'
// expect: 12 'table'
// expect: 13 <function>
// expect: 14 integer:42
// expect: 15 <function>
// expect: 16 integer:-5
// expect: 17 float:1.5
// expect: 18 bool:true
// expect: 19 E: scalar expected : integer,float or string
// expect: 20 E: scalar expected : integer,float or string
// expect: 21 E: scalar expected : integer,float
// expect: 22 integer:0
// expect: 23 integer:0
// expect: 24 integer:0
// expect: const M = -"x"; => scalar expected : integer,float
// expect: const M = -true; => scalar expected : integer,float
// expect: const M = -; => scalar expected : integer,float
// expect: const M = -null; => scalar expected : integer,float
// expect: const M = null; => scalar expected : integer,float or string
// expect: const M = x; => scalar expected : integer,float or string
// expect: enum E { A = -"s" } => scalar expected : integer,float
// expect: enum E { A = -true } => scalar expected : integer,float
// expect: enum E { A = x } => scalar expected : integer,float or string
// expect: const M = - 5; return M => ok -5
// expect: const M = --5; => scalar expected : integer,float or string
