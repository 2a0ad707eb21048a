// extend with itself doubles the array once.
local a = [1, 2];
a.extend(a);
print(a.len() + "\n");
// expect: 4
