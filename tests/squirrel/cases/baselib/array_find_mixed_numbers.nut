// find() uses ==: 1.0 finds 1, a string "1" does not.
local a = ["1", 1];
print(a.find(1.0) + " " + (a.find(2) == null) + "\n");
// expect: 1 true
