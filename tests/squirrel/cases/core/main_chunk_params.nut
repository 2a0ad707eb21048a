// The main chunk takes its arguments in vargv and says so in getinfos.
print(vargv.len() + " " + typeof this + " " + (this == getroottable()) + "\n");
foreach (p in callee().getinfos().parameters) print(p + " ");
print("\n");
local fi = compilestring("return vargv.len()").getinfos();
foreach (p in fi.parameters) print(p + " ");
print(fi.varargs + " " + fi.name + " " + compilestring("return vargv.len()")(1, 2) + "\n");
// expect: 0 table true
// expect: this vargv ... 
// expect: this vargv ... 1 main 2
