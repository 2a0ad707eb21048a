// A comparator followed by more arguments is not called: the default order applies.
local calls = 0;
local cmp = function(a, b) { calls++; return b <=> a; };
foreach (extra in [[], [1], [1, {}], [0x7FFFFFFF, "x", null]]) {
    local a = [3, 1, 2];
    local args = [a, cmp];
    args.extend(extra);
    local r = a.sort.acall(args);
    print(r + " " + a[0] + a[1] + a[2] + " " + calls + "\n");
}
// a comparator of one parameter is never called when more arguments follow
local b = [3, 1, 2];
b.sort(@(x) x, 1);
print(b[0] + "" + b[1] + b[2] + "\n");
// the first argument must still be a function
try { b.sort(null, 1); } catch (e) print(e + "\n");
// expect: (null : 0x(nil)) 321 7
// expect: (null : 0x(nil)) 123 7
// expect: (null : 0x(nil)) 123 7
// expect: (null : 0x(nil)) 123 7
// expect: 123
// expect: parameter 1 has an invalid type 'null' ; expected: 'function|function'
