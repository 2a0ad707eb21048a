// insert at len() appends; past len() is out of range.
local a = [1];
a.insert(1, 2);
print(a.len() + " " + a[1] + "\n");
a.insert(3, 9);
// expect: 2 2
// expect runtime error: index out of range
