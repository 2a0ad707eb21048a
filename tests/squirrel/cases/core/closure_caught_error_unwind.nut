// An error caught in the same function ends the blocks it leaves: closures
// over their locals keep the last values, whatever the catch block or later
// code puts in the same registers.
function f() {
    local fs = [];
    try {
        foreach (k in [48, 49]) { fs.push(@() k); throw "x"; }
    } catch (e) { local a = "junk", b = "junk2", c = "junk3"; }
    return fs.map(@(g) g());
}
print(f()[0] + "\n");
function g() {
    local fs = [];
    try {
        { local z = 5; fs.push(@() z); throw "y"; }
    } catch (e) { local q = "overwritten"; }
    return fs[0]();
}
print(g() + "\n");
function h() {
    local fs = [];
    try {
        for (local i = 7; i < 9; i++) { fs.push(@() i); if (i == 8) throw "z"; }
    } catch (e) { local q = "over"; }
    local r = fs.map(@(g) g());
    return r[0] + " " + r[1];
}
print(h() + "\n");
// a local declared before the try stays shared with its closures
function s() {
    local v = 1, fs = [];
    try { fs.push(@() v); throw "w"; } catch (e) { v = 2; }
    return fs[0]();
}
print(s() + "\n");
function gen() {
    local fs = [];
    try { local w = "in gen"; fs.push(@() w); throw "u"; } catch (e) { local q = 0; yield fs[0](); }
}
foreach (x in gen()) print(x + "\n");
// expect: 48
// expect: 5
// expect: 8 8
// expect: 2
// expect: in gen
