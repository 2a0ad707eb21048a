// Every file mode: where the position starts, reads and writes around seeks,
// appends landing at the end whatever the position.
local path = "sqcase_io_walk_modes.bin";
local f = file(path, "wb"); f.writen(0x41424344, 'i'); f.close();
function tryit(mode, ops) {
    local r = mode + ":";
    local g;
    try { g = file(path, mode); } catch (e) return r + " E(" + e + ")";
    foreach (op in ops) {
        try { local x = op(g); r += " " + (x == null ? "null" : x); } catch (e) r += " E(" + e + ")";
    }
    g.close();
    return r;
}
local rd = @(g) g.readn('b'), wr = @(g) g.writen(0x30, 'b'), ln = @(g) g.len(), tl = @(g) g.tell(), sk = @(g) g.seek(1), ss = @(g) g.seek(0, 'e');
foreach (m in ["r+", "rb+", "r+b", "w+", "a", "ab", "a+", "a+b"])
    print(tryit(m, [tl, rd, tl, sk, rd, wr, tl, ln, ss, tl, rd]) + "\n");
print(tryit("rb", [ln, rd, rd, rd, rd, rd, tl, @(g) g.eos()]) + "\n");
// expect: r+: 0 68 1 0 67 null 3 4 0 4 E(io error)
// expect: rb+: 0 68 1 0 67 null 3 4 0 4 E(io error)
// expect: r+b: 0 68 1 0 67 null 3 4 0 4 E(io error)
// expect: w+: 0 E(io error) 0 0 E(io error) null 2 2 0 2 E(io error)
// expect: a: 2 E(io error) 2 0 E(io error) null 3 3 0 3 E(io error)
// expect: ab: 3 E(io error) 3 0 E(io error) null 4 4 0 4 E(io error)
// expect: a+: 0 0 1 0 48 null 5 5 0 5 E(io error)
// expect: a+b: 0 0 1 0 48 null 6 6 0 6 E(io error)
// expect: rb: 6 0 48 48 48 48 5 null
