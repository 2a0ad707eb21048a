// Scripts nested thousands deep compile and run: parentheses, unary
// operators, blocks, if statements, else-if chains and function literals,
// and a deeply nested function survives writeclosuretofile and loadfile.
// A constant takes effect where it is defined, however deep the script nests.
// sanitizers: release stack depths
function rep(s, n) {
    local out = "";
    while (n > 0) {
        if (n & 1) out += s;
        s += s;
        n = n >> 1;
    }
    return out;
}
function run(label, src) {
    local result;
    try { result = compilestring(src, label)(); } catch (e) { result = "error: " + e; }
    print(label + ": " + result + "\n");
}
run("parentheses", "return " + rep("(", 11000) + "7" + rep(")", 11000) + ";");
run("unary", "return " + rep("- ", 70001) + "7;");
run("blocks", rep("{", 80000) + "return 7;" + rep("}", 80000));
run("ifs", rep("if (true) ", 50000) + "return 7;");
run("else-if", "local a = 7; if (a < 0) return -1;" + rep(" else if (a == 0) return 0;", 50000) +
               " else if (a == 7) return a; else return 1;");
function nestedFunctions(depth) {
    return "return " + rep("function() { return ", depth) + "7" + rep("; }", depth) + ";";
}
run("functions", "return typeof (function() { " + nestedFunctions(8000) + " })();");
local f = compilestring(nestedFunctions(2000))();
local path = "sqcase_deep_nesting.cnut";
writeclosuretofile(path, f);
local g = loadfile(path);
for (local i = 1; i < 2000; i++) g = g();
print("loaded back: " + g() + "\n");
::X <- "global";
run("constant", "local before = X; const X = 5; return before + \" \" + " + rep("(", 2000) + "X" + rep(")", 2000) + ";");
// expect: parentheses: 7
// expect: unary: -7
// expect: blocks: 7
// expect: ifs: 7
// expect: else-if: 7
// expect: functions: function
// expect: loaded back: 7
// expect: constant: global 5
