// A comparator that calls every element smaller than every other, itself
// included, is reported instead of sorting forever.
foreach (n in [1, 2, 3, 50]) {
    local a = array(n, 0);
    try {
        a.sort(function(x, y) { return -1; });
        print(n + " sorted\n");
    } catch (e) {
        print(n + " " + e + "\n");
    }
}
local b = [3, 1, 2];
try { b.sort(@(x, y) 1); } catch (e) print(e + "\n");
print(b.len() + "\n");
// expect: 1 sorted
// expect: 2 inconsistent compare function
// expect: 3 inconsistent compare function
// expect: 50 inconsistent compare function
// expect: 3
