"""Values the scenes of tools/squirrel-gen.py draw from: numbers at the 32-bit
edges, odd arguments, strings, the default delegate functions of each type,
the base library's calls and sources the compiler refuses."""

INT32 = ["0", "1", "-1", "2", "3", "-3", "7", "31", "32", "33", "64", "0x7FFFFFFF", "-0x7FFFFFFF",
         "-2147483648", "0x80000000", "0xFFFF", "65536", "46341", "-46341", "1000000007", "0x55555555",
         "0xFFFFFFFF", "100", "-100", "255", "'z'", "2147483647", "2147483648", "4294967295", "012", "0x0"]
# literals that are the smallest integer and -1 once they wrap to 32 bits
MIN_INT = ("-2147483648", "0x80000000", "2147483648")
MINUS_ONE = ("-1", "0xFFFFFFFF", "4294967295")
FLOATS = ["0.1", "0.2", "(1.0 / 3)", "(2.0 / 3)", "1e15", "1e16", "123456789.0", "-0.0", "1e-5", "1e-7",
          "100.0", "3.4e38", "1.17549435e-38", "16777216.0", "16777217.0", "0.5", "2.5", "-2.5", "-1.5",
          "1.0e10", "65504.0", "(1e38 * 10)", "(-1e38 * 10)", "1e-45", "2147483647.0", "-2147483648.0",
          "4294967296.0", "0.1e1", "1.", "3.14159265358979", "1234.5678", "1e6", "1e7", "999999.9"]
ODD = ["null", "-1", "0", "1", "2", "3", "1.5", "-0.5", "\"a\"", "\"\"", "\"2\"", "[]", "[1, 2]", "{}",
       "{a = 1}", "true", "false", "0x7FFFFFFF", "-2147483648", "@(a) a", "@(a, b) 0", "\"b\"", "100",
       "(class {})", "(class {})()"]
SMALL = ["-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "10", "100", "1.5", "-0.5", "null", "\"1\""]
STRS = ['""', '"a"', '"abc"', '"Hello World"', '"  12  "', '"12"', '"-7"', '"0x1F"', '"1.5e2"', '"abcabc"',
        '"\\t\\n"', '"x\\x41y"', '@"ve""rb"', '"ABC def"', '"3.0"', '"ff"', '"99999999999"', '"1e40"',
        '"z"', '"\\x7f\\xff\\x80"', '"\\a\\b\\f\\v\\\\\\"\\\'"', '"Z09az"', '"-0x10"', '"0b101"', '"+5"',
        '"1_000"', '" "', '"\\xe9t\\xe9"', '"[{}]"', '"077"', '"-"', '"."', '"e5"', '"0.0.1"']

# Default delegate functions of each type, with receivers of that type.
DELEGATES = {
    "integer": (["5", "-1", "0", "0x7FFFFFFF", "-2147483648", "65", "256"],
                ["tofloat", "tostring", "tointeger", "tochar", "weakref"]),
    "float": (["1.5", "-0.0", "1e10", "-2.5", "65.9", "1e39", "1e-39"],
              ["tofloat", "tostring", "tointeger", "tochar", "weakref"]),
    "bool": (["true", "false"], ["tofloat", "tostring", "tointeger", "weakref"]),
    "string": (STRS, ["len", "tointeger", "tofloat", "tostring", "slice", "find", "tolower", "toupper",
                      "weakref"]),
    "table": (["{a = 1, b = 2}", "{}", "{[1] = 2}"],
              ["len", "rawget", "rawset", "rawdelete", "rawin", "weakref", "tostring", "clear",
               "setdelegate", "getdelegate"]),
    "array": (["[3, 1, 2]", "[]", "[\"b\", \"a\"]", "[1, 1.5, null, \"x\"]"],
              ["len", "append", "push", "extend", "pop", "top", "insert", "remove", "resize", "sort", "reverse",
               "slice", "weakref", "tostring", "clear", "map", "apply", "reduce", "filter", "find"]),
    "function": (["(@(a) a)", "(function(...) { return vargv.len(); })", "(@() this)", "type", "(@(a, b = 2) a + b)"],
                 ["call", "pcall", "acall", "pacall", "weakref", "tostring", "setroot", "getroot", "bindenv",
                  "getinfos"]),
    "class": (["(class { x = 1; static s = 2; function m() { return x; } })"],
              ["instance", "getattributes", "setattributes", "rawin", "weakref", "tostring", "rawget", "rawset",
               "newmember", "rawnewmember", "getbase"]),
    "instance": (["(class { x = 1; function m() { return x; } })()"],
                 ["getclass", "rawin", "weakref", "tostring", "rawget", "rawset"]),
    "generator": (["(function() { yield 1; yield 2; })()"], ["getstatus", "weakref", "tostring"]),
    "thread": (["newthread(@(a) suspend(a))"],
               ["call", "wakeup", "wakeupthrow", "getstatus", "weakref", "tostring", "getstackinfos"]),
    # (of values that live on: the reference frees a temporary at once, we at
    # the next collection)
    "weakref": (["(5).weakref()", "(\"s\").weakref()", "getroottable().weakref()", "print.weakref()"],
                ["ref", "weakref", "tostring"]),
}
# Arguments that would make the reference allocate without bound (or, for a
# negative size, corrupt its heap).
NO_BIG_ARG = ("resize", "insert", "tochar")

BASE_CALLS = ["type(%s)", "typeof %s", "assert(%s)", "assert(%s, \"msg\")", "compilestring(%s)",
              "compilestring(\"return 1\", %s)", "getstackinfos(%s)", "newthread(%s)", "array(%s)",
              "array(%s, %s)", "setconsttable(%s)", "setroottable(%s)", "seterrorhandler(%s)",
              "enabledebuginfo(%s)", "callee(%s)", "getroottable(%s)", "getconsttable(%s)", "print(%s)",
              "collectgarbage(%s)", "error(%s)", "loadfile(%s)", "dofile(%s)", "writeclosuretofile(%s, %s)",
              "file(%s, %s)", "(%s).weakref()"]

COMPILE_ERRORS = [
    "return 1 +", "local a = 1, a = 2", "function f(a, b = 1, c) {}", "class A { x = 1 x = 2 }",
    "base.x = 1", "const C = 1; C = 2;", "break", "continue", "return 1e", "return 0x", "local x = ;",
    "function(a, a) {}", "this = 1", "local t = {a = 1, a = 2}", "yield 1", "return \\\"\\\\q\\\"",
    "switch (1) { case 1: default: case 2: }", "switch (1) { default: default: }", "enum E { A = \\\"x\\\" + 1 }",
    "enum E { A = [] }", "const C = [];", "local 1a = 2", "return 'ab'", "return ''", "class A extends {} {}",
    "foreach (a, b, c in []) {}", "for (;;", "if (1) else 2", "try {} catch {}", "try {}", "local a = {",
    "return [1,, 2]", "return @(a) { return a; }", "function f(...) { local vargv = 1; }", "::a := 1",
    "return 1 2", "local s = @\\\"a", "return \\\"abc", "/* open", "return 0x7FFFFFFFFF", "return 1.5.5",
    "return 1e+", "local x = 08", "return 00012", "return a.b.", "static x = 1", "class A { constructor() {} constructor() {} }",
    "return delete 1", "return -", "++1", "local a; a++ ++", "return (1,)", "function f(a = 1, ...) {}",
    "function f(... , a) {}", "local f = function() : (a) { }", "return typeof", "resume", "clone",
    "return 1 instanceof", "enum E { A, B, } return E.B", "const X = -5; return X", "const S = \\\"s\\\"; return S",
    "const F = -1.5; return F", "local x = 1; x <- 2", "return ::x <- 1", "local a = [1]; delete a[0]",
    "class A { function _get(k) {} } return A", "function A::b() {}", "local t = {}; function t::f() {}; return t.f",
    "return function[1](){}", "#comment\\nreturn 1", "return 1 /* x */ + /* y */ 2", "return @\\\"x\\ny\\\"",
    "local a = 1; { local a = 2; } return a", "while (0) {} return 1", "do {} while (0) return 2",
]
