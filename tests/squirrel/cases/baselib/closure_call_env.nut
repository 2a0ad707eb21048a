// call and acall pass this explicitly.
function f(a, b) { return this.n + a + b; }
print(f.call({ n = 1 }, 2, 3) + " " + f.acall([{ n = 10 }, 20, 30]) + "\n");
// expect: 6 60
