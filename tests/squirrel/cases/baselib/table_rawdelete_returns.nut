// rawdelete returns the removed value and ignores the delegate.
local t = { a = 1 };
t.setdelegate({ b = 2 });
print(t.rawdelete("a") + " " + (t.rawdelete("b") == null) + " " + t.b + " " + t.len() + "\n");
// expect: 1 true 2 0
