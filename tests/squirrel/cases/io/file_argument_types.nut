// The file methods with each argument in turn given a value of every type, and
// with a 'this' of every type.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + (v.len() > 7 ? v.slice(0, 7) : v) + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
local C = class { x = 1; };
local held = {};
function mkvals() {
    return [1, 1.5, true, "sqcase_walk_fstr", null, { k = 1 }, [3, 1, 2], @(a = 0, b = 0) 1, C, C(), (function() { yield 1; })(), newthread(@() suspend(1)), held.weakref()];
}
local path = "sqcase_walk_fargs.bin";
local methods = [["readn", ['b']], ["writen", [1, 'b']], ["seek", [0, 'b']], ["resize", [4]]];
foreach (m in methods) {
    for (local k = 0; k < m[1].len(); k++) {
        local outcomes = [], types = {};
        foreach (x in mkvals()) {
            local f = file(path, "wb+");
            f.writen(0x01020304, 'i');
            f.seek(0);
            local callargs = [f];
            callargs.extend(m[1]);
            callargs[k + 1] = x;
            local out;
            try { out = show(f[m[0]].acall(callargs)); } catch (err) {
                local s = typeof err == "string" ? err : "?";
                local at = s.find("invalid type '");
                if (at != null) s = s.slice(0, at) + "invalid type" + s.slice(s.find("'", at + 14) + 1);
                out = "E(" + s + ")";
            }
            f.close();
            if (!(out in types)) { outcomes.push(out); types[out] <- ""; }
            types[out] += " " + (x == null ? "null" : typeof x);
        }
        local line = m[0] + " arg" + (k + 1) + ":";
        foreach (o in outcomes) line += " " + o + " <-" + types[o] + ";";
        print(line + "\n");
    }
}
foreach (m in ["close", "eos", "flush", "len", "tell", "readn", "seek"]) {
    local outcomes = [], types = {};
    foreach (x in mkvals()) {
        local out;
        try { out = show(file[m].call(x, 'b')); } catch (err) {
            local s = typeof err == "string" ? err : "?";
            local at = s.find("invalid type '");
            if (at != null) s = s.slice(0, at) + "invalid type" + s.slice(s.find("'", at + 14) + 1);
            out = "E(" + s + ")";
        }
        if (!(out in types)) { outcomes.push(out); types[out] <- ""; }
        types[out] += " " + (x == null ? "null" : typeof x);
    }
    local line = "this of " + m + ":";
    foreach (o in outcomes) line += " " + o + " <-" + types[o] + ";";
    print(line + "\n");
}
// expect: readn arg1: E(invalid format) <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: writen arg1: null <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: writen arg2: E(invalid format) <- integer float; E(parameter 2 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: seek arg1: integer:0 <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: seek arg2: E(invalid origin) <- integer float; E(parameter 2 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: resize arg1: E(the index 'resize' does not exist) <- integer float bool string null table array function class instance generator thread table;
// expect: this of close: E(wrong number of parameters) <- integer float bool string null table array function class instance generator thread table;
// expect: this of eos: E(wrong number of parameters) <- integer float bool string null table array function class instance generator thread table;
// expect: this of flush: E(wrong number of parameters) <- integer float bool string null table array function class instance generator thread table;
// expect: this of len: E(wrong number of parameters) <- integer float bool string null table array function class instance generator thread table;
// expect: this of tell: E(wrong number of parameters) <- integer float bool string null table array function class instance generator thread table;
// expect: this of readn: E(parameter 0 has an invalid type ; expected: 'instance') <- integer float bool string null table array function class generator thread table; E(invalid type tag) <- instance;
// expect: this of seek: E(parameter 0 has an invalid type ; expected: 'instance') <- integer float bool string null table array function class generator thread table; E(invalid type tag) <- instance;
