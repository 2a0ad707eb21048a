// setroottable returns the previous root; code compiled later sees the new one.
local saved = getroottable();
local old = setroottable({ v = "new", print = saved.print });
local seen = compilestring("return v;")();
setroottable(old);
print(seen + " " + (old == saved) + "\n");
// expect: new true
