// A float result of the comparator is truncated: 0.5 counts as equal, and
// with every pair equal the heapsort still moves elements (as the reference).
local a = [3, 1, 2];
a.sort(@(x, y) (x - y) * 0.25);
print(a[0] + " " + a[1] + " " + a[2] + "\n");
// expect: 1 2 3
