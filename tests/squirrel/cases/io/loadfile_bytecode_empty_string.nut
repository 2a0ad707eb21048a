// A serialized closure holding an empty string constant loads back (the
// reader is asked for zero bytes).
local path = "sqcase_io_empty_string.cnut";
writeclosuretofile(path, compilestring("return \"\" + \"x\" + \"\";"));
print(loadfile(path)() + "\n");
// expect: x
