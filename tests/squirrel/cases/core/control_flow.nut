// break/continue across switch, try and captured loop locals; for-loop
// increments run after 'continue'; try blocks left by break are dropped.
local out = "";
for (local i = 0; i < 6; i++) {
    switch (i % 3) {
    case 0: continue;          // continues the for loop
    case 1: out += "a"; break; // leaves the switch only
    default: out += "b";
    }
    out += i;
}
print(out + "\n");
local fs = [];
foreach (v in [1, 2, 3, 4]) {
    local w = v * 10;
    if (v == 3) break;
    fs.push(@() w);
}
print(fs.len() + " " + fs[0]() + " " + fs[1]() + "\n");
local n = 0;
while (true) {
    try {
        n++;
        if (n == 3) break;
        continue;
    } catch (e) { print("unexpected\n"); }
}
try { throw "after loop"; } catch (e) { print(e + " " + n + "\n"); }
local k = 0;
do { k += 2; } while (k < 7)
print(k + "\n");
// errors thrown through several frames reach the nearest try
function level3() { throw { code = 7 }; }
function level2() { return level3() + 1; }
function level1() { local r = 0; try { r = level2(); } catch (e) { r = e.code; } return r; }
print(level1() + "\n");
// expect: a1b2a4b5
// expect: 2 10 20
// expect: after loop 3
// expect: 8
// expect: 7
