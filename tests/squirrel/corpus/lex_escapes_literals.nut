local cases = [
 "return \"\\x\";", "return \"\\x4\".len();", "return \"\\x414243\".len();", "return \"\\u41\".len();", "return \"\\u0041x\";", "return \"\\U00000041\";", "return \"\\U0010FFFF\".len();", "return \"\\U00110000\".len();",
 "return '\\x4';", "return '';", "return 'ab';", "return '\\n';", "return '\\0';", "return '\\'';", "return \"\\'\";", "return \"a\nb\";", "return @\"a\nb\".len();",
 "return \"\\z\";", "return \"\\ \";", "return \"tab\\there\";", "return \"\\123\";", "return \"\\0\".len();", "return \"a\\0b\".len();",
 "return 0b101;", "return 1_000;", "return 00;", "return 0.;", "return .0;", "return 1e10;", "return 1E-2;", "return 1e+2;", "return 0x;", "return 0X1f;", "return 1.5e;", "return 09;", "return 019;", "return 0.5e1.5;",
 "return 'a' + 'b';", "return \"\" + 'a';", "return '\\xff';", "return '\\u00e9';", "return \"\\xe9\"[0];",
 "return @\"\"\"\";", "return @\"a\"\"b\";", "return @\"\\n\".len();", "return @\"\";",
 "return 2147483648;", "return 4294967296;", "return 0xffffffff;", "return 0x100000000;", "return 037777777777;", "return 040000000000;", "return -2147483649;",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" || typeof v == "bool" || typeof v == "float" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
