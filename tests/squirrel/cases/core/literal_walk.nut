// Literal forms and lexer edges as compilestring sees them.
foreach (src in ["return 0x", "return 0xG", "return 0x1FFFFFFFF", "return 'ab'", "return ''", "return '\\x'", "return \"\\xZZ\"", "return \"\\x41\"",
                 "return \"\\u0041\"", "return \"\\z\"", "return 1.e3", "return 1e+3", "return 1E-2", "return .5", "return 5.", "return 1_000",
                 "return 0b101", "return 1.5f", "return 08", "return 0.5e", "return 12e3.5", "return \"a\nb\"", "return @\"a\nb\"",
                 "return /* c */ 1", "return 1 // c", "return 1 # c", "return 'a' + 1", "return '\\0'", "return '\\''", "return \"\\\"\"",
                 "return 2147483647", "return 2147483648", "return 4294967296", "return -2147483648", "return 99999999999999999999",
                 "return 1e39", "return 0x7FFFFFFF", "return 0x80000000", "return 00x1", "return 0.0000001", "return 1e-50",
                 "return __LINE__", "return __FILE__", "return typeof __FILE__", "local a = 1;; return a", "return (1);;"]) {
    try { local r = compilestring(src, "lx")(); print(src + " => " + (r == null ? "null" : r) + "\n"); } catch (e) print(src + " => E " + e + "\n");
}
// expect: return 0x => 0
// expect: return 0xG => E end of statement expected (; or lf)
// expect: return 0x1FFFFFFFF => E too many digits for an Hex number
// expect: return 'ab' => E constant too long
// expect: return '' => E empty constant
// expect: return '\x' => E hexadecimal number expected
// expect: return "\xZZ" => E hexadecimal number expected
// expect: return "\x41" => A
// expect: return "\u0041" => A
// expect: return "\z" => E unrecognised escaper char
// expect: return 1.e3 => 1000
// expect: return 1e+3 => 1000
// expect: return 1E-2 => 0.01
// expect: return .5 => E expression expected
// expect: return 5. => 5
// expect: return 1_000 => E end of statement expected (; or lf)
// expect: return 0b101 => E end of statement expected (; or lf)
// expect: return 1.5f => E end of statement expected (; or lf)
// expect: return 08 => 8
// expect: return 0.5e => E exponent expected
// expect: return 12e3.5 => 12000
// expect: return "a
// expect: b" => E newline in a constant
// expect: return @"a
// expect: b" => a
// expect: b
// expect: return /* c */ 1 => 1
// expect: return 1 // c => 1
// expect: return 1 # c => 1
// expect: return 'a' + 1 => 98
// expect: return '\0' => 0
// expect: return '\'' => 39
// expect: return "\"" => "
// expect: return 2147483647 => 2147483647
// expect: return 2147483648 => -2147483648
// expect: return 4294967296 => 0
// expect: return -2147483648 => -2147483648
// expect: return 99999999999999999999 => 1661992959
// expect: return 1e39 => inf
// expect: return 0x7FFFFFFF => 2147483647
// expect: return 0x80000000 => -2147483648
// expect: return 00x1 => E end of statement expected (; or lf)
// expect: return 0.0000001 => 1e-07
// expect: return 1e-50 => 0
// expect: return __LINE__ => 1
// expect: return __FILE__ => lx
// expect: return typeof __FILE__ => string
// expect: local a = 1;; return a => 1
// expect: return (1);; => 1
