// Numbers written and read back in every width: truncation and sign of the
// narrow ones, floats in integer slots and back, single-precision overflow, bytes
// read as another type, unknown type letters.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + v + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
function run(cases) {
    foreach (i, f in cases) {
        try { print(i + " " + show(f()) + "\n"); }
        catch (e) { print(i + " E: " + e + "\n"); }
    }
}
local path = "sqcase_io_walk_nums.bin";
function rt(v, w, r) {
    local f = file(path, "wb+");
    f.writen(v, w);
    local n = f.len();
    f.seek(0);
    local back = f.readn(r);
    f.close();
    return n + " " + back;
}
run([
 @() rt(300, 'b', 'b'), @() rt(-1, 'b', 'b'), @() rt(-1, 'b', 'c'), @() rt(200, 'c', 'c'), @() rt(-129, 'c', 'c'), @() rt(70000, 's', 's'), @() rt(-1, 'w', 'w'),
 @() rt(40000, 's', 's'), @() rt(40000, 'w', 's'), @() rt(2147483647, 'i', 'i'), @() rt(-1, 'i', 'i'), @() rt(-1, 'l', 'l'), @() rt(1.5, 'i', 'i'), @() rt(1.9, 'b', 'b'),
 @() rt(-1.9, 'w', 'w'), @() rt(1e10, 'i', 'i'), @() rt(1.5, 'f', 'f'), @() rt(1e39, 'f', 'f'), @() rt(1, 'f', 'f'), @() rt(0.1, 'd', 'd'), @() rt(1e300 * 1e300, 'd', 'd'),
 @() rt(7, 'd', 'i'), @() rt(65, 'i', 'b'), @() rt(0x01020304, 'i', 's'), @() rt(0x01020304, 'i', 'w'), @() rt(0x7f800000, 'i', 'f'), @() rt(1, 'b', 'i'),
 @() rt(true, 'b', 'b'), @() rt(1, 'x', 'b'), @() rt(1, 'b', 'x'), @() rt(1, 0, 'b'),
]);
// expect: 0 '1 44'
// expect: 1 '1 255'
// expect: 2 '1 -1'
// expect: 3 '1 -56'
// expect: 4 '1 127'
// expect: 5 '2 4464'
// expect: 6 '2 65535'
// expect: 7 '2 -25536'
// expect: 8 '2 -25536'
// expect: 9 '4 2147483647'
// expect: 10 '4 -1'
// expect: 11 '4 -1'
// expect: 12 '4 1'
// expect: 13 '1 1'
// expect: 14 '2 65535'
// expect: 15 '4 -2147483648'
// expect: 16 '4 1.5'
// expect: 17 '4 inf'
// expect: 18 '4 1'
// expect: 19 '8 0.1'
// expect: 20 '8 inf'
// expect: 21 '8 0'
// expect: 22 '4 65'
// expect: 23 '4 772'
// expect: 24 '4 772'
// expect: 25 '4 inf'
// expect: 26 E: io error
// expect: 27 E: parameter 1 has an invalid type 'bool' ; expected: 'integer|float'
// expect: 28 E: invalid format
// expect: 29 E: invalid format
// expect: 30 E: invalid format
