// callee() returns the running closure, usable for anonymous recursion.
local fact = function(n) { return n <= 1 ? 1 : n * callee()(n - 1); };
print(fact(10) + "\n");
// expect: 3628800
