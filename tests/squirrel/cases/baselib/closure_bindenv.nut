// bindenv fixes this.
local o = { n = "bound" };
local f = (function() { return this.n; }).bindenv(o);
print(f() + " " + f.call({ n = "other" }) + "\n");
// expect: bound bound
