// remove returns the removed element; pop returns the last.
local a = [1, 2, 3, 4];
print(a.remove(1) + " " + a.pop() + " " + a.len() + "\n");
// expect: 2 4 2
