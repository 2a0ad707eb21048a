// resize fills only the new slots with the fill value.
local a = [1, 2];
a.resize(4, "x");
print(a[1] + a[2] + a[3] + " " + a.len() + "\n");
a.resize(1, "y");
print(a.len() + " " + a[0] + "\n");
// expect: 2xx 4
// expect: 1 1
