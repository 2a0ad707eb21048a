// The standard streams as files: what each method gives on them, and closing
// one leaves it usable (the program owns them, not the script).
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
run([
 @() stdout.readn('b'), @() stdin.readn('b'), @() stdin.eos(), @() stdin.tell(), @() stdin.len(), @() stdin.seek(0), @() stdin.flush(),
 @() stderr.readn('b'), @() stderr.eos(), @() stdout.eos(), @() stdout.flush(), @() stdout.close(), @() stdin.close(), @() stdout instanceof file,
 @() stdout.getclass() == file, @() typeof stdout, @() stdin.resize(0), @() stdout.writen(10, 'b'), @() stdout.writen(65, 'b'),
 @() stdout.writen(10, 'b'),
]);
// expect: 0 E: io error
// expect: 1 E: io error
// expect: 2 integer:1
// expect: 3 integer:0
// expect: 4 integer:0
// expect: 5 integer:0
// expect: 6 integer:1
// expect: 7 E: io error
// expect: 8 integer:1
// expect: 9 integer:1
// expect: 10 integer:1
// expect: 11 null
// expect: 12 null
// expect: 13 bool:true
// expect: 14 bool:true
// expect: 15 'file'
// expect: 16 E: the index 'resize' does not exist
// expect:
// expect: 17 null
// expect: A18 null
// expect:
// expect: 19 null
