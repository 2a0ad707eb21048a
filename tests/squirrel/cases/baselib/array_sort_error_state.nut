// A sort stopped by an error leaves the array as far as it got, as a sort in
// place does: comparator errors, bad results and values that do not compare.
function t(arr, cmp) { try { arr.sort(cmp); print("ok "); } catch (e) print("E " + e + " "); foreach (x in arr) print(x + ","); print("\n"); }
local stop = 0;
foreach (lim in [0, 1, 2, 3, 5, 8, 13]) {
    local calls = 0;
    t([5, 3, 9, 1, 7, 2, 8, 6, 4, 0], function(a, b) { if (calls++ == lim) throw "stop" + lim; return a <=> b; });
    calls = 0;
    t([5, 3, 9, 1, 7, 2, 8, 6, 4, 0], function(a, b) { if (calls++ == lim) return "bad"; return b <=> a; });
    calls = 0;
    t([5, 3, 9, 1, 7, 2, 8, 6, 4, 0], function(a, b) { if (calls++ == lim) throw null; return a <=> b; });
}
t([3, 1, "a", 2], null);
local m = [3, 1, 2, "x", 0];
try { m.sort(); } catch (e) print("E " + e + "\n");
foreach (x in m) print(x + ","); print("\n");
// expect: E stop0 5,3,9,1,7,2,8,6,4,0,
// expect: E numeric value expected as return value of the compare function 5,3,9,1,7,2,8,6,4,0,
// expect: E compare func failed 5,3,9,1,7,2,8,6,4,0,
// expect: E stop1 5,3,9,1,7,2,8,6,4,0,
// expect: E numeric value expected as return value of the compare function 5,3,9,1,7,2,8,6,4,0,
// expect: E compare func failed 5,3,9,1,7,2,8,6,4,0,
// expect: E stop2 5,3,9,1,7,2,8,6,4,0,
// expect: E numeric value expected as return value of the compare function 5,3,9,1,0,2,8,6,4,7,
// expect: E compare func failed 5,3,9,1,7,2,8,6,4,0,
// expect: E stop3 5,3,9,1,7,2,8,6,4,0,
// expect: E numeric value expected as return value of the compare function 5,3,9,1,0,2,8,6,4,7,
// expect: E compare func failed 5,3,9,1,7,2,8,6,4,0,
// expect: E stop5 5,3,9,8,7,2,1,6,4,0,
// expect: E numeric value expected as return value of the compare function 5,3,9,1,0,2,8,6,4,7,
// expect: E compare func failed 5,3,9,8,7,2,1,6,4,0,
// expect: E stop8 5,9,3,8,7,2,1,6,4,0,
// expect: E numeric value expected as return value of the compare function 5,3,0,1,4,2,8,6,9,7,
// expect: E compare func failed 5,9,3,8,7,2,1,6,4,0,
// expect: E stop13 5,9,7,8,4,2,1,6,3,0,
// expect: E numeric value expected as return value of the compare function 5,0,2,1,4,3,8,6,9,7,
// expect: E compare func failed 5,9,7,8,4,2,1,6,3,0,
// expect: E parameter 1 has an invalid type 'null' ; expected: 'function|function' 3,1,a,2,
// expect: E comparison between '2' and 'x'
// expect: 3,1,2,x,0,
