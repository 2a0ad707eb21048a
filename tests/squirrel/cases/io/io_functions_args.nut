// dofile, loadfile and writeclosuretofile: argument counts and types, missing,
// empty and broken files, compiled closures written and run again (the writer
// returns the closure it wrote; a native one is refused).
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
local dir = "sqcase_io_walk_";
local src = file(dir + "ok.nut", "w");
foreach (c in "return [this == getroottable(), vargv.len()];") src.writen(c, 'b');
src.close();
local bad = file(dir + "bad.nut", "w");
foreach (c in "local x = ;") bad.writen(c, 'b');
bad.close();
local empty = file(dir + "empty.nut", "w");
empty.close();
function withdef(a, b = 3) { return a + b; }
run([
 @() dofile(), @() dofile(1), @() dofile(dir + "ok.nut")[0], @() dofile(dir + "ok.nut", true)[1], @() dofile(dir + "ok.nut", 1), @() dofile(dir + "ok.nut", "x"),
 @() dofile(dir + "ok.nut", false, 1), @() dofile(dir + "missing.nut"), @() dofile(dir + "bad.nut"), @() dofile(dir + "bad.nut", true), @() dofile(dir + "empty.nut"),
 @() dofile(dir + "ok.nut", null),
 @() loadfile(), @() loadfile(1), @() typeof loadfile(dir + "ok.nut"), @() loadfile(dir + "ok.nut")()[0], @() loadfile(dir + "ok.nut")(1, 2)[1], @() loadfile(dir + "ok.nut", 1),
 @() loadfile(dir + "missing.nut"), @() loadfile(dir + "bad.nut"), @() loadfile(dir + "bad.nut", false), @() loadfile(dir + "empty.nut")(), @() loadfile(dir + "ok.nut", true, 1),
 @() loadfile(dir + "ok.nut").getinfos().name, @() loadfile(dir).getinfos().src,
 @() writeclosuretofile(), @() writeclosuretofile(dir + "c.cnut"), @() writeclosuretofile(1, withdef), @() writeclosuretofile(dir + "c.cnut", 1),
 @() writeclosuretofile(dir + "c.cnut", print), @() writeclosuretofile(dir + "c.cnut", withdef), @() loadfile(dir + "c.cnut")()(1),
 @() dofile(dir + "c.cnut")(1, 1), @() writeclosuretofile(dir + "no/such/c.cnut", withdef), @() writeclosuretofile(dir + "c.cnut", withdef, 1),
 @() writeclosuretofile(dir + "c.cnut", @() 1), @() dofile(dir + "c.cnut")(), @() loadfile(dir + "c.cnut").getinfos().name,
]);
// expect: 0 E: wrong number of parameters
// expect: 1 E: parameter 1 has an invalid type 'integer' ; expected: 'string'
// expect: 2 bool:true
// expect: 3 integer:0
// expect: 4 E: parameter 2 has an invalid type 'integer' ; expected: 'bool'
// expect: 5 E: parameter 2 has an invalid type 'string' ; expected: 'bool'
// expect: 6 <array>
// expect: 7 E: cannot open the file
// expect: 8 E: expression expected
// expect: 9 E: expression expected
// expect: 10 null
// expect: 11 E: parameter 2 has an invalid type 'null' ; expected: 'bool'
// expect: 12 E: wrong number of parameters
// expect: 13 E: parameter 1 has an invalid type 'integer' ; expected: 'string'
// expect: 14 'function'
// expect: 15 bool:true
// expect: 16 integer:2
// expect: 17 E: parameter 2 has an invalid type 'integer' ; expected: 'bool'
// expect: 18 E: cannot open the file
// expect: 19 E: expression expected
// expect: 20 E: expression expected
// expect: 21 null
// expect: 22 <function>
// expect: 23 'main'
// expect: 24 E: cannot open the file
// expect: 25 E: wrong number of parameters
// expect: 26 E: wrong number of parameters
// expect: 27 E: parameter 1 has an invalid type 'integer' ; expected: 'string'
// expect: 28 E: parameter 2 has an invalid type 'integer' ; expected: 'function|function'
// expect: 29 E: wrong argument type, expected 'function' got 'function'
// expect: 30 <function>
// expect: 31 E: wrong number of parameters
// expect: 32 E: wrong number of parameters
// expect: 33 E: cannot open the file
// expect: 34 E: wrong number of parameters
// expect: 35 <function>
// expect: 36 E: attempt to call 'integer'
// expect: 37 null
