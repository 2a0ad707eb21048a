// Float to integer truncates toward zero; NaN and values out of the 32-bit
// range all become -2147483648, wherever the conversion happens.
function t(n, f) { try { print(n + " " + f() + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
local nan = -(0.0 / 0.0), inf = 1e38 * 10;
local cases = [@() (1e38).tointeger(), @() (-1e38).tointeger(), @() nan.tointeger(), @() inf.tointeger(), @() (-inf).tointeger(),
  @() (2147483648.0).tointeger(), @() (2147483520.0).tointeger(), @() (-2147483648.0).tointeger(), @() (-2147483904.0).tointeger(),
  @() (1e38 | 0), @() (1e38 & -1), @() (~1e10), @() (1e10 << 1), @() (1e10 >> 1), @() [1, 2][1e10], @() "abc".slice(1e10),
  @() (1e10 % 3), @() (5 % 1e10), @() (-0.0).tointeger(), @() (0.5).tointeger(), @() (-0.5).tointeger(), @() (-1.5).tointeger(),
  @() "1e38".tointeger(), @() "-1e38".tointeger(), @() [1, 2, 3].slice(1e10), @() (1e10).tochar().len()];
foreach (i, c in cases) t(i, c);
// expect: 0 -2147483648
// expect: 1 -2147483648
// expect: 2 -2147483648
// expect: 3 -2147483648
// expect: 4 -2147483648
// expect: 5 -2147483648
// expect: 6 2147483520
// expect: 7 -2147483648
// expect: 8 -2147483648
// expect: 9 E: bitwise op between 'float' and 'integer'
// expect: 10 E: bitwise op between 'float' and 'integer'
// expect: 11 E: attempt to perform a bitwise op on a float
// expect: 12 E: bitwise op between 'float' and 'integer'
// expect: 13 E: bitwise op between 'float' and 'integer'
// expect: 14 E: the index '10000000000' does not exist
// expect: 15 E: slice out of range
// expect: 16 1
// expect: 17 5
// expect: 18 0
// expect: 19 0
// expect: 20 0
// expect: 21 -1
// expect: 22 -2147483648
// expect: 23 -2147483648
// expect: 24 E: slice out of range
// expect: 25 1
