// Default parameter values are saved with the closure and load back; those
// that cannot be written (a table here) are refused rather than lost.
local path = "sqcase_io_defaults.cnut";
function f(a, b = 5, c = "x", d = 1.5, e = true, g = null) { return [a, b, c, d, e, g]; }
writeclosuretofile(path, f);
local h = loadfile(path);
foreach (r in [h(1), h(1, 2), h(1, 2, "y", 3, false, 4)]) {
    local s = "";
    foreach (x in r) s += x + " ";
    print(s + "\n");
}
try {
    writeclosuretofile(path, function(a, t = {}) { return t; });
} catch (e) {
    print(e + "\n");
}
// expect: 1 5 x 1.5 true (null : 0x(nil)) 
// expect: 1 2 x 1.5 true (null : 0x(nil)) 
// expect: 1 2 y 3 false 4 
// expect: cannot serialize a default parameter of type table
