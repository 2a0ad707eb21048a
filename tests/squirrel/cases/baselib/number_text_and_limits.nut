// Numbers at their limits: text of 32-bit floats (precision, tiny and huge
// values, infinities), conversions out of range, integer wrap-around, shifts past
// the width, bitwise operators refusing floats.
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
 @() (1e-7).tostring(), @() (123456.7).tostring(), @() (3.4028235e38).tostring(), @() (1.17549435e-38).tostring(), @() (0.1 + 0.2).tostring(), @() (16777217.0).tostring(),
 @() (-1e-10).tostring(), @() (1e38 * 10).tostring(), @() (-1e38 * 10).tostring(), @() (2147483647).tofloat().tostring(), @() (2147483648.0).tointeger(), @() (-2147483649.0).tointeger(),
 @() (2147483520.0).tointeger(), @() (1e-45).tostring(), @() (1.5e-45).tostring(), @() (0.5).tointeger(), @() (-0.5).tointeger(), @() (1.0 / 3).tointeger(),
 @() (3.999999).tointeger(), @() (1e6).tointeger(), @() 1e6 + "", @() 1.0 + "", @() 100.0 + 0.5, @() 1 / 3.0, @() 10 / 4, @() -7 / 2, @() -7 % 2, @() 7 % -2, @() 7.5 % 2,
 @() -7.5 % 2, @() 1 / 0.0, @() -1 / 0.0, @() 0 / 0.0 == 0 / 0.0, @() 5 % 0.0, @() 2147483647 + 1, @() -2147483647 - 1,
 @() 1 / 0, @() 1 << 31, @() 1 << 32, @() 1 << -1, @() -8 >> 1, @() -8 >>> 1, @() 1 >> 33, @() ~0, @() 5 & 3.5, @() 1.5 | 0,
 @() "1.5".tofloat() * 2, @() "3.4028236e38".tofloat(), @() "1e39".tofloat(), @() "-1e39".tofloat().tointeger(), @() "123456789".tofloat(), @() "0.1".tofloat().tostring(),
 @() (65.0).tochar(), @() (1e10).tochar().len(), @() (-1.0).tochar().len(),
]);
// expect: 0 '1e-07'
// expect: 1 '123457'
// expect: 2 '3.40282e+38'
// expect: 3 '1.17549e-38'
// expect: 4 '0.3'
// expect: 5 '1.67772e+07'
// expect: 6 '-1e-10'
// expect: 7 'inf'
// expect: 8 '-inf'
// expect: 9 '2.14748e+09'
// expect: 10 integer:-2147483648
// expect: 11 integer:-2147483648
// expect: 12 integer:2147483520
// expect: 13 '1.4013e-45'
// expect: 14 '1.4013e-45'
// expect: 15 integer:0
// expect: 16 integer:0
// expect: 17 integer:0
// expect: 18 integer:3
// expect: 19 integer:1000000
// expect: 20 '1e+06'
// expect: 21 '1'
// expect: 22 float:100.5
// expect: 23 float:0.333333
// expect: 24 integer:2
// expect: 25 integer:-3
// expect: 26 integer:-1
// expect: 27 integer:1
// expect: 28 float:1.5
// expect: 29 float:-1.5
// expect: 30 float:inf
// expect: 31 float:-inf
// expect: 32 bool:true
// expect: 33 float:-nan
// expect: 34 integer:-2147483648
// expect: 35 integer:-2147483648
// expect: 36 E: division by zero
// expect: 37 integer:-2147483648
// expect: 38 integer:1
// expect: 39 integer:-2147483648
// expect: 40 integer:-4
// expect: 41 integer:2147483644
// expect: 42 integer:0
// expect: 43 integer:-1
// expect: 44 E: bitwise op between 'integer' and 'float'
// expect: 45 E: bitwise op between 'float' and 'integer'
// expect: 46 float:3
// expect: 47 float:inf
// expect: 48 float:inf
// expect: 49 integer:-2147483648
// expect: 50 float:1.23457e+08
// expect: 51 '0.1'
// expect: 52 'A'
// expect: 53 integer:1
// expect: 54 integer:1
