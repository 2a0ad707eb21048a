// filter passes index and value with the array as this.
local a = [10, 20, 30];
local r = a.filter(function(i, v) { return this.len() == 3 && i != 1; });
print(r.len() + " " + r[0] + " " + r[1] + "\n");
// expect: 2 10 30
