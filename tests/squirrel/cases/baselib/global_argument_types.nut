// Every global function of the base and io libraries with each argument in
// turn given a value of every type (a null root table is refused on purpose).
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + (v.len() > 7 ? v.slice(0, 7) : v) + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
local C = class { x = 1; };
local held = {};
local root = getroottable(), consts = getconsttable();
function mkvals() {
    return [1, 1.5, true, "./sqcase_walk_str", null, { k = 1 }, [3, 1, 2], @(a = 0, b = 0) 1, C, C(), (function() { yield 1; })(), newthread(@() suspend(1)), held.weakref()];
}
local globals = [
 ["file", ["sqcase_walk_args.bin", "wb"]],
 ["array", [2, 0]], ["seterrorhandler", [null]], ["setdebughook", [null]], ["enabledebuginfo", [1]], ["setroottable", [root]], ["setconsttable", [consts]],
 ["assert", [true]], ["compilestring", ["return 1", "buf"]], ["type", [1]], ["getstackinfos", [0]], ["newthread", [@() 0]],
 ["dofile", ["sqcase_walk_none.nut", false]], ["loadfile", ["sqcase_walk_none.nut", false]],
 ["writeclosuretofile", ["sqcase_walk_args.cnut", @() 1]]
];
foreach (g in globals) {
    local fn = root[g[0]];
    local given = g[1];
    for (local k = 0; k < given.len(); k++) {
        local outcomes = [], types = {};
        foreach (x in mkvals()) {
            local callargs = [root];
            callargs.extend(given);
            callargs[k + 1] = x;
            local out;
            if (g[0] == "setroottable" && x == null) out = "no null root";
            else try { out = show(g[0] == "file" ? fn(callargs[1], callargs[2]) : fn.acall(callargs)); } catch (err) {
                local m = typeof err == "string" ? err : "?";
                local at = m.find("invalid type '");
                if (at != null) m = m.slice(0, at) + "invalid type" + m.slice(m.find("'", at + 14) + 1);
                out = "E(" + m + ")";
            }
            setroottable(root); setconsttable(consts); seterrorhandler(null);
            if (!(out in types)) { outcomes.push(out); types[out] <- ""; }
            types[out] += " " + (x == null ? "null" : typeof x);
        }
        local line = g[0] + " arg" + (k + 1) + ":";
        foreach (o in outcomes) line += " " + o + " <-" + types[o] + ";";
        print(line + "\n");
    }
}
// expect: file arg1: E(wrong parameter) <- integer float bool null table array function class instance generator thread table; <file> <- string;
// expect: file arg2: E(wrong parameter) <- integer float bool null table array function class instance generator thread table; E(cannot open file) <- string;
// expect: array arg1: <array> <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: array arg2: <array> <- integer float bool string null table array function class instance generator thread table;
// expect: seterrorhandler arg1: null <- integer float bool string null table array function class instance generator thread table;
// expect: setdebughook arg1: null <- integer float bool string null table array function class instance generator thread table;
// expect: enabledebuginfo arg1: null <- integer float bool string null table array function class instance generator thread table;
// expect: setroottable arg1: E(ivalid type) <- integer float bool string array function class instance generator thread; no null root <- null; <table> <- table table;
// expect: setconsttable arg1: E(ivalid type, expected table) <- integer float bool string null array function class instance generator thread; <table> <- table table;
// expect: assert arg1: null <- integer float bool string table array function class instance generator thread table; E(assertion failed) <- null;
// expect: compilestring arg1: E(parameter 1 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; E(expression expected) <- string;
// expect: compilestring arg2: E(parameter 2 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; <function> <- string;
// expect: type arg1: 'integer' <- integer; 'float' <- float; 'bool' <- bool; 'string' <- string; 'null' <- null; 'table' <- table table; 'array' <- array; 'functio' <- function; 'class' <- class; 'instanc' <- instance; 'generat' <- generator; 'thread' <- thread;
// expect: getstackinfos arg1: <table> <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: newthread arg1: E(parameter 1 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; <thread> <- function;
// expect: dofile arg1: E(parameter 1 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; null <- string;
// expect: dofile arg2: E(parameter 2 has an invalid type ; expected: 'bool') <- integer float string null table array function class instance generator thread table; E(cannot open the file) <- bool;
// expect: loadfile arg1: E(parameter 1 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; <function> <- string;
// expect: loadfile arg2: E(parameter 2 has an invalid type ; expected: 'bool') <- integer float string null table array function class instance generator thread table; E(cannot open the file) <- bool;
// expect: writeclosuretofile arg1: E(parameter 1 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; <function> <- string;
// expect: writeclosuretofile arg2: E(parameter 2 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; <function> <- function;
