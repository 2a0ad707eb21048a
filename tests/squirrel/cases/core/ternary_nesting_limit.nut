// Each ?: keeps its result register while a branch compiles, so a ?: nested
// in either branch, parenthesised or in an array, takes one more register:
// 252 levels fit in a function, 253 do not.
function repeat(text, n) {
    local s = "";
    for (local i = 0; i < n; i++) s += text;
    return s;
}
local forms = [
    @(n) repeat("x ? ", n) + "1" + repeat(" : 2", n),
    @(n) repeat("x ? 1 : ", n) + "2",
    @(n) repeat("(x ? ", n) + "1" + repeat(" : 2)", n),
    @(n) repeat("!x ? 1 : ", n) + "2",
];
foreach (i, form in forms) {
    foreach (n in [252, 253]) {
        local src = "local x = 1; return " + form(n) + ";";
        try { print(i + " " + n + ": " + compilestring(src)() + "\n"); }
        catch (e) print(i + " " + n + ": " + e + "\n");
    }
}
foreach (n in [126, 127]) {
    local src = "local x = 1; return " + repeat("[x ? ", n) + "1" + repeat(" : 2]", n) + ".len();";
    try { print("array " + n + ": " + compilestring(src)() + "\n"); }
    catch (e) print("array " + n + ": " + e + "\n");
}
// expect: 0 252: 1
// expect: 0 253: internal compiler error: too many locals
// expect: 1 252: 1
// expect: 1 253: internal compiler error: too many locals
// expect: 2 252: 1
// expect: 2 253: internal compiler error: too many locals
// expect: 3 252: 2
// expect: 3 253: internal compiler error: too many locals
// expect: array 126: 1
// expect: array 127: internal compiler error: too many locals
