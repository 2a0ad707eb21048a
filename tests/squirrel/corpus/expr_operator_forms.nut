local cases = [
 "return 1.tostring();", "return (1).tostring();", "return -1.tostring();", "return -(1).tostring();", "return 1.5.tostring();", "return 0x10.tostring();", "return 'a'.tochar();",
 "return -\"5\".tointeger();", "return !0 + 1;", "return ~1 + 1;", "return -2 * -2;", "return - -2;", "return typeof 1 + 1;", "return typeof (1 + 1);",
 "local a = [1, 2]; return -a[0];", "local t = { f = @() 3 }; return -t.f();", "return 2 * - 3;", "return 10 - - 3;", "return 1 - -1 - -1;",
 "local x = 5; return x++ + ++x;", "local x = 5; return x+++x;", "local x = 5; return x---x;", "local x = 1; return -x++;", "local x = 1; return !x++;",
 "return 7 / 2 * 2;", "return 7 % 4 % 3;", "return 2 << 1 << 1;", "return 1 + 2 << 1;", "return 1 < 2 == 2 > 1;", "return 1 & 3 | 4 ^ 2;", "return 1 || 0 && 0;", "return (1 || 0) && 0;",
 "return 5 <=> 3 <=> 1;", "return \"a\" + 1 + 2;", "return 1 + 2 + \"a\";", "return 1 in [0, 1] == true;", "return typeof typeof null;", "return clone [1] instanceof Array;",
 "local a = 1; a += a += 1; return a;", "local a = 2; a *= a + 1; return a;", "local a = 10; a -= 1 - 2; return a;",
 "return 3 > 2 ? \"y\" : \"n\" + \"!\";", "return (3 > 2 ? \"y\" : \"n\") + \"!\";", "return null ? 1 : null ? 2 : 3;",
 "return 0x7fffffff + 0x7fffffff;", "return -0x80000000;", "return 2147483647 * -1 - 1;",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" || typeof v == "bool" || typeof v == "float" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " [" + src + "] " + r + "\n");
}
