// Functions nested in a written closure keep their outer variables when it
// loads back: a parent's local in a register above the nested function's
// own, and one reached through an intermediate function.
local path = "sqcase_io_nested_outers.cnut";
function outer() {
    local a = 1, b = 2, c = 3, d = 4, e = 5, f = 6, g = 7;
    local direct = function() { return g; };
    local through = function() { return function() { return a + g; }; };
    g = 70;
    return [direct(), through()()];
}
writeclosuretofile(path, outer);
local r = loadfile(path)();
print(r[0] + " " + r[1] + "\n");
// expect: 70 71
