// String to number conversions at the 32-bit limits and past them, in every
// base, with prefixes, signs and surrounding blanks.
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
 @() "zzzzzzz".tointeger(36), @() "2147483647".tointeger(), @() "2147483648".tointeger(), @() "-2147483648".tointeger(), @() "-2147483649".tointeger(),
 @() "99999999999999999999".tointeger(), @() "ffffffff".tointeger(16), @() "100000000".tointeger(16), @() "7fffffff".tointeger(16), @() "-80000000".tointeger(16),
 @() "11111111111111111111111111111111".tointeger(2), @() "0x7fffffff".tointeger(), @() "0xffffffff".tointeger(), @() "0x100000000".tointeger(),
 @() "1e10".tofloat().tointeger(), @() "3.4e38".tofloat(), @() "1e-50".tofloat(), @() "-0".tointeger(), @() "+0x10".tointeger(), @() "0X10".tointeger(),
 @() "0b101".tointeger(), @() "0o17".tointeger(), @() "017".tointeger(), @() "017".tointeger(8), @() "1_000".tointeger(), @() " 1".tofloat(), @() "1 ".tofloat(), @() "1 ".tointeger(),
 @() "\t5".tointeger(), @() "5\n".tointeger(), @() "0.5e1".tofloat(), @() "1e+2".tofloat(), @() "1E2".tofloat(), @() ".e1".tofloat(), @() "e1".tofloat(), @() "1.".tointeger(),
]);
// expect: 0 integer:2147483647
// expect: 1 integer:2147483647
// expect: 2 integer:2147483647
// expect: 3 integer:-2147483648
// expect: 4 integer:-2147483648
// expect: 5 integer:2147483647
// expect: 6 integer:2147483647
// expect: 7 integer:2147483647
// expect: 8 integer:2147483647
// expect: 9 integer:-2147483648
// expect: 10 integer:2147483647
// expect: 11 integer:0
// expect: 12 integer:0
// expect: 13 integer:0
// expect: 14 integer:-2147483648
// expect: 15 float:3.4e+38
// expect: 16 float:0
// expect: 17 integer:0
// expect: 18 integer:0
// expect: 19 integer:0
// expect: 20 integer:0
// expect: 21 integer:0
// expect: 22 integer:17
// expect: 23 integer:15
// expect: 24 integer:1
// expect: 25 float:1
// expect: 26 float:1
// expect: 27 integer:1
// expect: 28 integer:5
// expect: 29 integer:5
// expect: 30 float:5
// expect: 31 float:100
// expect: 32 float:100
// expect: 33 E: cannot convert the string
// expect: 34 E: cannot convert the string
// expect: 35 integer:1
