// A closure written as bytecode loads back and runs.
local path = "sqcase_io_closure.cnut";
local src = compilestring("local t = { a = 1.5, b = \"s\" }; local r = []; foreach (k in [\"a\", \"b\"]) r.push(t[k]); return r[0] + r[1] + vargv.len();");
writeclosuretofile(path, src);
local f = file(path, "rb");
print(f.readn('b') + " " + f.readn('b') + "\n");
f.close();
print(loadfile(path)(1, 2) + " " + dofile(path) + "\n");
// expect: 250 250
// expect: 1.5s2 1.5s0
