// The string methods and number conversions that scripts call in their inner
// loops give what the general call gives, at every edge: slice bounds
// negative, at the ends, out of order or range, floats; find with a start
// at either end, outside the text and past a NUL; tointeger of signs,
// spaces, other bases, float forms, too many digits; tostring of numbers;
// s[i] at both ends and outside.
function show(f) {
    try { return "[" + f() + "]"; } catch (e) { return "error: " + e; }
}
local s = "abc\x00def", t = "hello world";
local cases = [
    @() t.slice(0), @() t.slice(6), @() t.slice(-5), @() t.slice(2, 5), @() t.slice(-5, -1), @() t.slice(0, 0),
    @() t.slice(11), @() t.slice(11, 11), @() t.slice(12), @() t.slice(3, 2), @() t.slice(-12), @() t.slice(0, 12),
    @() t.slice(1.9, 4.2), @() s.slice(2, 6).len(), @() t.slice(), @() t.slice(1, 2, 3),
    @() t.find("o"), @() t.find("o", 5), @() t.find("o", 8), @() t.find(""), @() t.find("", 10), @() t.find("", 11),
    @() t.find("x"), @() t.find("o", -1), @() t.find("world", 6), @() t.find("o", 4.5), @() s.find("d"),
    @() s.find("d", 4), @() s.find("c\x00d"), @() t.find("lo\x00zz"),
    @() "123".tointeger(), @() "-45".tointeger(), @() "+7".tointeger(), @() " 8".tointeger(), @() "9 ".tointeger(),
    @() "0012".tointeger(), @() "-0".tointeger(), @() "123456789".tointeger(), @() "1234567890".tointeger(),
    @() "99999999999".tointeger(), @() "-2147483648".tointeger(), @() "1.5".tointeger(), @() "1e3".tointeger(),
    @() "12ab".tointeger(), @() "ff".tointeger(16), @() "".tointeger(), @() "-".tointeger(), @() "x".tointeger(),
    @() (0).tostring(), @() (-17).tostring(), @() (2147483647).tostring(), @() (-2147483647 - 1).tostring(),
    @() (1.5).tostring(), @() (1.0 / 3).tostring(), @() (100.0).tostring(), @() true.tostring(),
    @() t[0], @() t[10], @() t[11], @() t[-1], @() s[3], @() t[1.0],
];
foreach (i, f in cases) print(i + ": " + show(f) + "\n");
// expect: 0: [hello world]
// expect: 1: [world]
// expect: 2: [world]
// expect: 3: [llo]
// expect: 4: [worl]
// expect: 5: []
// expect: 6: []
// expect: 7: []
// expect: 8: error: wrong indexes
// expect: 9: error: wrong indexes
// expect: 10: error: slice out of range
// expect: 11: error: slice out of range
// expect: 12: [ell]
// expect: 13: [4]
// expect: 14: [hello world]
// expect: 15: [e]
// expect: 16: [4]
// expect: 17: [7]
// expect: 18: [(null : 0x(nil))]
// expect: 19: [0]
// expect: 20: [10]
// expect: 21: [(null : 0x(nil))]
// expect: 22: [(null : 0x(nil))]
// expect: 23: [(null : 0x(nil))]
// expect: 24: [6]
// expect: 25: [4]
// expect: 26: [(null : 0x(nil))]
// expect: 27: [4]
// expect: 28: [2]
// expect: 29: [3]
// expect: 30: [123]
// expect: 31: [-45]
// expect: 32: [7]
// expect: 33: [8]
// expect: 34: [9]
// expect: 35: [12]
// expect: 36: [0]
// expect: 37: [123456789]
// expect: 38: [1234567890]
// expect: 39: [2147483647]
// expect: 40: [-2147483648]
// expect: 41: [1]
// expect: 42: [1000]
// expect: 43: [12]
// expect: 44: [255]
// expect: 45: error: cannot convert the string
// expect: 46: error: cannot convert the string
// expect: 47: error: cannot convert the string
// expect: 48: [0]
// expect: 49: [-17]
// expect: 50: [2147483647]
// expect: 51: [-2147483648]
// expect: 52: [1.5]
// expect: 53: [0.333333]
// expect: 54: [100]
// expect: 55: [true]
// expect: 56: [104]
// expect: 57: [100]
// expect: 58: error: the index '11' does not exist
// expect: 59: [100]
// expect: 60: [0]
// expect: 61: [101]
