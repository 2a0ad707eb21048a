// <=> passes _cmp's integer on unchanged and refuses other types; an object
// is equal to itself without asking _cmp; a _tostring that returns no string
// is ignored.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
foreach (i, rv in [1, -5, 0, 1.5, "s", null, true]) {
    local C = class { v = null; constructor(x) { v = x; } function _cmp(o) { return v; } function _tostring() { return v; } };
    t(i * 10 + 0, @() C(rv) <=> C(rv));
    t(i * 10 + 1, @() C(rv) < C(rv));
    t(i * 10 + 2, @() typeof C(rv).tostring());
    t(i * 10 + 3, @() [C(rv), C(rv)].sort());
}
local c = class { function _cmp(o) { throw "asked"; } }();
print((c <=> c) + " " + (c <= c) + "\n");
local nan = 0.0 / 0.0;
print((nan <=> nan) + " " + (nan < nan) + " " + (nan <= nan) + " " + (1 <=> nan) + " " + (2 <=> 2.0) + "\n");
// expect: 0 1
// expect: 1 false
// expect: 2 string
// expect: 3 null
// expect: 10 -5
// expect: 11 true
// expect: 12 string
// expect: 13 null
// expect: 20 0
// expect: 21 false
// expect: 22 string
// expect: 23 null
// expect: 30 E: _cmp must return an integer
// expect: 31 E: _cmp must return an integer
// expect: 32 string
// expect: 33 E: _cmp must return an integer
// expect: 40 E: _cmp must return an integer
// expect: 41 E: _cmp must return an integer
// expect: 42 string
// expect: 43 E: _cmp must return an integer
// expect: 50 E: _cmp must return an integer
// expect: 51 E: _cmp must return an integer
// expect: 52 string
// expect: 53 E: _cmp must return an integer
// expect: 60 E: _cmp must return an integer
// expect: 61 E: _cmp must return an integer
// expect: 62 string
// expect: 63 E: _cmp must return an integer
// expect: 0 true
// expect: 0 false true 1 0
