// The optional name becomes the function's source name.
local f = compilestring("return getstackinfos(1).src;", "buffer.nut");
print(f() + "\n");
// expect: buffer.nut
