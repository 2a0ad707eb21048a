// In a table literal, as in a class, 'constructor' begins a method named
// constructor; it cannot be a plain key there.
local t = { constructor(a) { return "made " + a; }, x = 1 };
print(t.constructor(5) + " " + t.x + "\n");
foreach (src in ["return { constructor = 1 };", "return { constructor: 1 };", "local t = {}; t.constructor <- 2; return t.constructor;", "return { [\"constructor\"] = 3 }.constructor;", "class C </ constructor = 1 /> {} return 1;"]) {
  try { print(compilestring(src)() + "\n"); } catch (e) { print("error: " + e + "\n"); }
}
// expect: made 5 1
// expect: error: expected '('
// expect: error: expected '('
// expect: 2
// expect: 3
// expect: error: expected '('
