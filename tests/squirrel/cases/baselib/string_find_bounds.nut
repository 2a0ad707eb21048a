// find needs a start inside the text; the empty string is found only there.
local s = "abc";
print((s.find("", 3) == null) + " " + (s.find("c", 3) == null) + " " + s.find("c", 2) + " " + s.find("", 2) + "\n");
// expect: true true 2 2
