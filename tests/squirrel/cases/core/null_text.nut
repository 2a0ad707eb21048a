// null has no object behind it; its text is the default "(type : pointer)"
// form with the C library's text of a null pointer.
local n = null;
print(n); print("\n");
print(n + "|" + n + "\n");
local s = "x"; s += n; print(s + "\n");
local a = [1, null]; print("at 1: " + a[1] + "\n");
print(a.top() + "" + "\n");
local t = {k = null}; print("k=" + t.k + "\n");
print(("" + n).len() + "\n");
try { print(n.tostring() + "\n"); } catch (e) { print("tostring: " + e + "\n"); }
// expect: (null : 0x(nil))
// expect: (null : 0x(nil))|(null : 0x(nil))
// expect: x(null : 0x(nil))
// expect: at 1: (null : 0x(nil))
// expect: (null : 0x(nil))
// expect: k=(null : 0x(nil))
// expect: 16
// expect: tostring: the index 'tostring' does not exist
