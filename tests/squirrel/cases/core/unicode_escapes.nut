// \u and \U escapes are written as UTF-8; a code point past U+10FFFF
// writes nothing.
foreach (h in ["0000007F", "00000080", "0000FFFF", "00010000", "0010FFFF", "00110000", "FFFFFFFF"]) {
  local s = compilestring("return \"<\\U" + h + ">\";")();
  local b = ""; foreach (c in s) b += (c & 255) + " ";
  print(h + ": " + (s.len() - 2) + " bytes: " + b + "\n");
}
print("\u00e9".len() + " " + "\u20ac".len() + "\n");
// expect: 0000007F: 1 bytes: 60 127 62 
// expect: 00000080: 2 bytes: 60 194 128 62 
// expect: 0000FFFF: 3 bytes: 60 239 191 191 62 
// expect: 00010000: 4 bytes: 60 240 144 128 128 62 
// expect: 0010FFFF: 4 bytes: 60 244 143 191 191 62 
// expect: 00110000: 0 bytes: 60 62 
// expect: FFFFFFFF: 0 bytes: 60 62 
// expect: 2 3
