// A null key names no slot: assigning through it does nothing (no _set either),
// reading or deleting it fails.
local t = {};
try { t[null] = 1; print("set ok " + t.len() + "\n"); } catch (e) print("E " + e + "\n");
try { print(t[null] + "\n"); } catch (e) print("E " + e + "\n");
try { print((null in t) + "\n"); } catch (e) print("E " + e + "\n");
try { delete t[null]; print("del ok\n"); } catch (e) print("E " + e + "\n");
t.setdelegate({ _set = function(k, v) { print("_set " + k + "\n"); } });
try { t[null] = 1; print("set2 ok\n"); } catch (e) print("E " + e + "\n");
local a = [];
try { a[null] = 1; } catch (e) print("E " + e + "\n");
// expect: set ok 0
// expect: E the index 'null' does not exist
// expect: false
// expect: E the index 'null' does not exist
// expect: set2 ok
// expect: E indexing array with null
