// A leading zero makes an octal number only when an octal digit follows it.
print(012 + " " + 0012 + " " + 00 + " " + 0777 + " " + 09 + " " + 08 + " " + 08e1 + " " + 0999 + " " + 08.5 + "\n");
foreach (src in ["return 019", "return 0089", "return 01.5"]) {
    try { print(compilestring(src)() + "\n"); } catch (e) print(src + " => " + e + "\n");
}
// expect: 10 10 0 511 9 8 80 999 8.5
// expect: return 019 => invalid octal number
// expect: return 0089 => invalid octal number
// expect: return 01.5 => expected 'IDENTIFIER'
