// getstatus of a generator: suspended, running (from inside), dead.
local g;
function gen() { yield g.getstatus(); }
g = gen();
print(g.getstatus() + " " + resume g + " ");
resume g;
print(g.getstatus() + "\n");
// expect: suspended running dead
