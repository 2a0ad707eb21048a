// rawget of a missing key is an error.
local t = {};
t.setdelegate({ k = 1 });
print(t.k + "\n");
t.rawget("k");
// expect: 1
// expect runtime error: the index doesn't exist
