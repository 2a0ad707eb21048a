// dofile runs the file with the caller's this and returns its result.
local path = "sqcase_io_dofile.nut";
local f = file(path, "wb");
foreach (c in "return this.name;") f.writen(c, 'b');
f.close();
local o = { name = "obj", run = function(p) { return dofile(p); } };
print(o.run(path) + "\n");
// expect: obj
