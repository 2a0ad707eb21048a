// Every string method and the string operators, with argument errors and edge
// values: ranges of tolower/toupper, find with empty needles and starts at or
// past the end, tointeger bases (0 picks one from the text; unusable ones
// give 0), tofloat of integer-looking text, `in` with negative indexes.
function t(n, f) {
    try {
        local r = f();
        print(n + " " + (r == null ? "null" : typeof r == "string" ? "'" + r + "'" : r) + "\n");
    } catch (e) print(n + " E: " + e + "\n");
}
local s = "Hello World";
local cases = [
 @() "".tolower(1), @() "".toupper(0), @() "".tolower(0, 0), @() s.tolower(3), @() s.toupper(3, 5), @() s.toupper(-1),
 @() s.toupper(5, 3), @() s.toupper(0, 20), @() s.toupper(-3, -1), @() s.tolower(11), @() s.tolower(12), @() s.toupper(0, 11),
 @() s.find(""), @() s.find("", 5), @() s.find("", 11), @() s.find("", 12), @() s.find("o", -1), @() s.find("o", 20), @() "".find(""),
 @() s.find("o", 5), @() s.find("World", 6), @() s.find("x"), @() "a\x00b".find("b"), @() "ab".find("b\x00c"),
 @() s.slice(0), @() s.slice(-3), @() s.slice(3, 2), @() s.slice(0, 20), @() s.slice(20), @() s.slice(-20), @() s.slice(1.5, 3.7),
 @() "12".tointeger(), @() "12abc".tointeger(), @() "abc".tointeger(), @() " 12".tointeger(), @() "0x10".tointeger(), @() "0x10".tointeger(16),
 @() "10".tointeger(2), @() "z".tointeger(36), @() "10".tointeger(1), @() "10".tointeger(37), @() "".tointeger(-1), @() "1.5".tointeger(1),
 @() "0x10".tointeger(0), @() "010".tointeger(0), @() "-0x10".tointeger(0), @() "08".tointeger(0), @() "-".tointeger(0), @() "0x".tointeger(0),
 @() "1e3".tointeger(), @() "1.5".tointeger(), @() "".tointeger(), @() "-".tointeger(), @() "+5".tointeger(), @() "99999999999".tointeger(),
 @() "1e".tointeger(16), @() "1e3".tointeger(14), @() "1e3".tointeger(15),
 @() "1.5".tofloat(), @() "-0.0".tofloat(), @() "abc".tofloat(), @() "1e3x".tofloat(), @() ".5".tofloat(), @() "5.".tofloat(), @() "inf".tofloat(),
 @() "0x10".tofloat(), @() "".tofloat(), @() " 2".tofloat(), @() "-0".tofloat(), @() "99999999999".tofloat(), @() "5abc".tofloat(),
 @() s.len(), @() "".len(), @() s.tostring(), @() s[0], @() s[-1], @() s[11], @() s[1.5], @() s["a"],
 @() ("ll" in s), @() (0 in s), @() (11 in s), @() (-1 in s), @() (-11 in s), @() (-12 in s), @() ("len" in s), @() (1.5 in s),
 @() "\xff"[0], @() "abc" + 1, @() "abc" + 1.5, @() "a" * 2, @() (-0.0).tostring(), @() "A-Z".tolower(),
];
foreach (i, c in cases) t(i, c);
// expect: 0 E: wrong indexes
// expect: 1 ''
// expect: 2 ''
// expect: 3 'Hello world'
// expect: 4 'HelLO World'
// expect: 5 'Hello WorlD'
// expect: 6 E: wrong indexes
// expect: 7 E: slice out of range
// expect: 8 'Hello WoRLd'
// expect: 9 'Hello World'
// expect: 10 E: wrong indexes
// expect: 11 'HELLO WORLD'
// expect: 12 0
// expect: 13 5
// expect: 14 null
// expect: 15 null
// expect: 16 null
// expect: 17 null
// expect: 18 null
// expect: 19 7
// expect: 20 6
// expect: 21 null
// expect: 22 null
// expect: 23 1
// expect: 24 'Hello World'
// expect: 25 'rld'
// expect: 26 E: wrong indexes
// expect: 27 E: slice out of range
// expect: 28 E: wrong indexes
// expect: 29 E: slice out of range
// expect: 30 'el'
// expect: 31 12
// expect: 32 12
// expect: 33 E: cannot convert the string
// expect: 34 12
// expect: 35 0
// expect: 36 16
// expect: 37 2
// expect: 38 35
// expect: 39 0
// expect: 40 0
// expect: 41 0
// expect: 42 1
// expect: 43 16
// expect: 44 8
// expect: 45 -16
// expect: 46 0
// expect: 47 E: cannot convert the string
// expect: 48 0
// expect: 49 1000
// expect: 50 1
// expect: 51 E: cannot convert the string
// expect: 52 E: cannot convert the string
// expect: 53 5
// expect: 54 2147483647
// expect: 55 30
// expect: 56 1
// expect: 57 438
// expect: 58 1.5
// expect: 59 -0
// expect: 60 E: cannot convert the string
// expect: 61 1000
// expect: 62 0.5
// expect: 63 5
// expect: 64 E: cannot convert the string
// expect: 65 0
// expect: 66 E: cannot convert the string
// expect: 67 2
// expect: 68 0
// expect: 69 2.14748e+09
// expect: 70 5
// expect: 71 11
// expect: 72 0
// expect: 73 'Hello World'
// expect: 74 72
// expect: 75 100
// expect: 76 E: the index '11' does not exist
// expect: 77 101
// expect: 78 E: the index 'a' does not exist
// expect: 79 false
// expect: 80 true
// expect: 81 false
// expect: 82 true
// expect: 83 true
// expect: 84 false
// expect: 85 false
// expect: 86 true
// expect: 87 -1
// expect: 88 'abc1'
// expect: 89 'abc1.5'
// expect: 90 E: arith op * on between 'string' and 'integer'
// expect: 91 '-0'
// expect: 92 'a-z'
