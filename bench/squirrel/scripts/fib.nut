// Recursive calls: fib(34).
function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
return fib(34);
