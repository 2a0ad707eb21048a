// find with a start index at the end finds the empty string only.
local s = "abc";
print(s.find("", 3) + " " + (s.find("c", 3) == null) + " " + s.find("c", 2) + "\n");
// expect: 3 true 2
