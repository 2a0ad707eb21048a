// A comparator that empties the array while sorting must not crash the sort.
local a = [5, 4, 3, 2, 1];
a.sort(function(x, y) { a.clear(); return x <=> y; });
print(a.len() + "\n");
// expect: 0
