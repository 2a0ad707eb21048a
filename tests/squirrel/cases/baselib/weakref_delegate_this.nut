// The weak reference delegate called with a 'this' of every type: ref takes
// only weak references (its type has no name in the error), the others any.
local t = {};
local w = t.weakref();
local fns = { ref = w.ref, weakref = w.weakref, tostring = w.tostring };
local C = class {};
foreach (n in ["ref", "weakref", "tostring"]) {
    local s = n + ":";
    foreach (x in [1, 1.5, true, "s", null, t, [], print, C, C(), w]) {
        try { local r = fns[n].call(x); s += " " + (r == null ? "null" : typeof r); } catch (e) s += " E(" + e + ")";
    }
    print(s + "\n");
}
print(typeof w.ref + " " + typeof fns.ref + "\n");
// expect: ref: E(parameter 0 has an invalid type 'integer' ; expected: '') E(parameter 0 has an invalid type 'float' ; expected: '') E(parameter 0 has an invalid type 'bool' ; expected: '') E(parameter 0 has an invalid type 'string' ; expected: '') E(parameter 0 has an invalid type 'null' ; expected: '') E(parameter 0 has an invalid type 'table' ; expected: '') E(parameter 0 has an invalid type 'array' ; expected: '') E(parameter 0 has an invalid type 'function' ; expected: '') E(parameter 0 has an invalid type 'class' ; expected: '') E(parameter 0 has an invalid type 'instance' ; expected: '') E(parameter 0 has an invalid type 'table' ; expected: '')
// expect: weakref: integer float bool weakref null weakref weakref weakref weakref weakref weakref
// expect: tostring: string string string string string string string string string string string
// expect: function function
