// Integer, float and bool default delegates: argument counts, conversions at
// the edges (out of range, NaN, negative zero, wrapping characters).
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
run([
 @() (5).tofloat(), @() (5).tofloat(1), @() (-0).tofloat(), @() (2147483647).tofloat(),
 @() (5).tostring(), @() (5).tostring(1), @() (-2147483647 - 1).tostring(), @() (0x7fffffff).tostring(),
 @() (5).tointeger(), @() (5).tointeger(1),
 @() (65).tochar(), @() (65).tochar(1), @() (0).tochar().len(), @() (256 + 65).tochar(), @() (-191).tochar(), @() (255).tochar().len(),
 @() (5).weakref(), @() (5).weakref(1), @() typeof (5).weakref(),
 @() (1.5).tofloat(), @() (1.5).tofloat(1), @() (1.5).tointeger(), @() (-1.5).tointeger(), @() (1.5).tointeger(1), @() (1e10).tointeger(), @() (-1e10).tointeger(),
 @() (0.0 / 0.0).tointeger(), @() (1.5).tostring(), @() (1.5).tostring(1), @() (1e20).tostring(), @() (1.0).tostring(), @() (0.1).tostring(), @() (-0.0).tostring(),
 @() (1e-5).tostring(), @() (123456789.0).tostring(), @() (1.0 / 3).tostring(), @() (100000.0).tostring(), @() (1e6).tostring(), @() (1e7).tostring(),
 @() (65.9).tochar(), @() (65.5).tochar(1), @() (-0.5).tochar().len(), @() (1.5).weakref(), @() (1.5).weakref(1),
 @() true.tofloat(), @() false.tofloat(), @() true.tofloat(1), @() true.tointeger(), @() false.tointeger(), @() true.tointeger(1),
 @() true.tostring(), @() false.tostring(), @() true.tostring(1), @() true.weakref(), @() false.weakref(1),
 @() true.tochar(), @() true.len(), @() (1).len(), @() (1.5).len(), @() (1).slice(0), @() (1).foo,
 @() (1) + "", @() 1.5 + "", @() true + "", @() 1 + true,
]);
// expect: 0 float:5
// expect: 1 E: wrong number of parameters
// expect: 2 float:0
// expect: 3 float:2.14748e+09
// expect: 4 '5'
// expect: 5 E: wrong number of parameters
// expect: 6 '-2147483648'
// expect: 7 '2147483647'
// expect: 8 integer:5
// expect: 9 E: wrong number of parameters
// expect: 10 'A'
// expect: 11 E: wrong number of parameters
// expect: 12 integer:1
// expect: 13 'A'
// expect: 14 'A'
// expect: 15 integer:1
// expect: 16 integer:5
// expect: 17 E: wrong number of parameters
// expect: 18 'integer'
// expect: 19 float:1.5
// expect: 20 E: wrong number of parameters
// expect: 21 integer:1
// expect: 22 integer:-1
// expect: 23 E: wrong number of parameters
// expect: 24 integer:-2147483648
// expect: 25 integer:-2147483648
// expect: 26 integer:-2147483648
// expect: 27 '1.5'
// expect: 28 E: wrong number of parameters
// expect: 29 '1e+20'
// expect: 30 '1'
// expect: 31 '0.1'
// expect: 32 '-0'
// expect: 33 '1e-05'
// expect: 34 '1.23457e+08'
// expect: 35 '0.333333'
// expect: 36 '100000'
// expect: 37 '1e+06'
// expect: 38 '1e+07'
// expect: 39 'A'
// expect: 40 E: wrong number of parameters
// expect: 41 integer:1
// expect: 42 float:1.5
// expect: 43 E: wrong number of parameters
// expect: 44 float:1
// expect: 45 float:0
// expect: 46 E: wrong number of parameters
// expect: 47 integer:1
// expect: 48 integer:0
// expect: 49 E: wrong number of parameters
// expect: 50 'true'
// expect: 51 'false'
// expect: 52 E: wrong number of parameters
// expect: 53 bool:true
// expect: 54 E: wrong number of parameters
// expect: 55 ''
// expect: 56 E: the index 'len' does not exist
// expect: 57 E: the index 'len' does not exist
// expect: 58 E: the index 'len' does not exist
// expect: 59 E: the index 'slice' does not exist
// expect: 60 E: the index 'foo' does not exist
// expect: 61 '1'
// expect: 62 '1.5'
// expect: 63 'true'
// expect: 64 E: arith op + on between 'integer' and 'bool'
