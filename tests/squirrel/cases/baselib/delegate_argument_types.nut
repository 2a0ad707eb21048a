// Every delegate function that takes arguments, with each argument in turn
// given a value of every type: what it takes and the errors of the rest.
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
    return [1, 1.5, true, "str", null, { k = 1 }, [3, 1, 2], @(a = 0, b = 0) 1, C, C(), (function() { yield 1; })(), newthread(@() suspend(1)), held.weakref()];
}
local args = {
 slice = [1, 2], find = ["s", 0], tolower = [0, 1], toupper = [0, 1], tointeger = [10],
 rawget = ["k"], rawset = ["k", 2], rawdelete = ["k"], rawin = ["k"], setdelegate = [{}],
 append = [1], push = [1], extend = [[1]], insert = [0, 1], remove = [0], resize = [1, 0], sort = [@(a, b) 0],
 map = [@(x) x], apply = [@(x) x], reduce = [@(a, b) a], filter = [@(i, v) true], find_ = [1],
 call = [null], pcall = [null], acall = [[null]], pacall = [[null]], setroot = [{}], bindenv = [{}],
 getattributes = [null], setattributes = [null, 1], newmember = ["nm", 1, null, false], rawnewmember = ["rm", 1, null, false],
 wakeup = [1], wakeupthrow = ["x", true], getstackinfos = [0],
};
local makers = [@() "string", @() { k = 1 }, @() [3, 1, 2], @() function(a = 0) { return 1; }, @() class { k = 1; }, @() (class { k = 1; })(),
  @() newthread(function(a = 0) { suspend(1); return 2; })];
foreach (mk in makers) {
    local p = mk();
    local names = [];
    foreach (n, a in args) {
        local key = n == "find_" ? "find" : n;
        if (n == "find" && typeof p == "array") continue;
        if (n == "find_" && typeof p != "array") continue;
        local fn = null;
        try { fn = p[key]; } catch (e) continue;
        if (typeof fn != "function") continue;
        names.push([n, key]);
    }
    names.sort(@(a, b) a[0] <=> b[0]);
    foreach (e in names) {
        local given = args[e[0]];
        for (local k = 0; k < given.len(); k++) {
            local outcomes = [], types = {};
            foreach (x in mkvals()) {
                local self = mk();
                if (typeof self == "thread" && e[1] != "call") self.call();
                local callargs = [self];
                callargs.extend(given);
                callargs[k + 1] = x;
                local out;
                try { out = show(self[e[1]].acall(callargs)); } catch (err) {
                    local m = typeof err == "string" ? err : "?";
                    local at = m.find("invalid type '");
                    if (at != null) m = m.slice(0, at) + "invalid type" + m.slice(m.find("'", at + 14) + 1);
                    out = "E(" + m + ")";
                }
                if (!(out in types)) { outcomes.push(out); types[out] <- ""; }
                types[out] += " " + (x == null ? "null" : typeof x);
            }
            local line = typeof p + "." + e[1] + " arg" + (k + 1) + ":";
            foreach (o in outcomes) line += " " + o + " <-" + types[o] + ";";
            print(line + "\n");
        }
    }
}
// expect: string.find arg1: E(parameter 1 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; integer:0 <- string;
// expect: string.find arg2: null <- integer float; E(parameter 2 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: string.slice arg1: 't' <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: string.slice arg2: '' <- integer float; E(parameter 2 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: string.tointeger arg1: integer:0 <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: string.tolower arg1: 'string' <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: string.tolower arg2: 'string' <- integer float; E(parameter 2 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: string.toupper arg1: 'string' <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: string.toupper arg2: 'String' <- integer float; E(parameter 2 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: table.rawdelete arg1: null <- integer float bool string null table array function class instance generator thread table;
// expect: table.rawget arg1: E(the index doesn't exist) <- integer float bool string null table array function class instance generator thread table;
// expect: table.rawin arg1: bool:false <- integer float bool string null table array function class instance generator thread table;
// expect: table.rawset arg1: null <- integer float bool string table array function class instance generator thread table; E(null key) <- null;
// expect: table.rawset arg2: null <- integer float bool string null table array function class instance generator thread table;
// expect: table.setdelegate arg1: E(parameter 1 has an invalid type ; expected: 'null|table') <- integer float bool string array function class instance generator thread; <table> <- null table table;
// expect: array.append arg1: null <- integer float bool string null table array function class instance generator thread table;
// expect: array.apply arg1: E(parameter 1 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; null <- function;
// expect: array.extend arg1: E(parameter 1 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.filter arg1: E(parameter 1 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; <array> <- function;
// expect: array.find arg1: integer:1 <- integer; null <- float bool string null table array function class instance generator thread table;
// expect: array.insert arg1: null <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: array.insert arg2: null <- integer float bool string null table array function class instance generator thread table;
// expect: array.map arg1: E(parameter 1 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; <array> <- function;
// expect: array.push arg1: null <- integer float bool string null table array function class instance generator thread table;
// expect: array.reduce arg1: E(parameter 1 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; integer:1 <- function;
// expect: array.remove arg1: integer:1 <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: array.resize arg1: null <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: array.resize arg2: null <- integer float bool string null table array function class instance generator thread table;
// expect: array.slice arg1: <array> <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: array.slice arg2: <array> <- integer float; E(parameter 2 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: array.sort arg1: E(parameter 1 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; null <- function;
// expect: function.acall arg1: E(parameter 1 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; E(wrong number of parameters) <- array;
// expect: function.bindenv arg1: E(parameter 1 has an invalid type ; expected: 'table|class|instance') <- integer float bool string null array function generator thread; <function> <- table class instance table;
// expect: function.call arg1: integer:1 <- integer float bool string null table array function class instance generator thread table;
// expect: function.pacall arg1: E(parameter 1 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; E(wrong number of parameters) <- array;
// expect: function.pcall arg1: integer:1 <- integer float bool string null table array function class instance generator thread table;
// expect: function.setroot arg1: E(parameter 1 has an invalid type ; expected: 'table') <- integer float bool string null array function class instance generator thread; <function> <- table table;
// expect: class.getattributes arg1: E(wrong index) <- integer float bool string table array function class instance generator thread table; null <- null;
// expect: class.newmember arg1: null <- integer float bool string table array function class instance generator thread table; E(null key) <- null;
// expect: class.newmember arg2: null <- integer float bool string null table array function class instance generator thread table;
// expect: class.newmember arg3: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; 'str' <- string; null <- null; <table> <- table table; <array> <- array; <function> <- function; <class> <- class; <instance> <- instance; <generator> <- generator; <thread> <- thread;
// expect: class.newmember arg4: null <- integer float bool string null table array function class instance generator thread table;
// expect: class.rawget arg1: E(the index doesn't exist) <- integer float bool string null table array function class instance generator thread table;
// expect: class.rawin arg1: bool:false <- integer float bool string null table array function class instance generator thread table;
// expect: class.rawnewmember arg1: null <- integer float bool string table array function class instance generator thread table; E(null key) <- null;
// expect: class.rawnewmember arg2: null <- integer float bool string null table array function class instance generator thread table;
// expect: class.rawnewmember arg3: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; 'str' <- string; null <- null; <table> <- table table; <array> <- array; <function> <- function; <class> <- class; <instance> <- instance; <generator> <- generator; <thread> <- thread;
// expect: class.rawnewmember arg4: null <- integer float bool string null table array function class instance generator thread table;
// expect: class.rawset arg1: null <- integer float bool string table array function class instance generator thread table; E(null key) <- null;
// expect: class.rawset arg2: null <- integer float bool string null table array function class instance generator thread table;
// expect: class.setattributes arg1: E(wrong index) <- integer float bool string table array function class instance generator thread table; null <- null;
// expect: class.setattributes arg2: null <- integer float bool string null table array function class instance generator thread table;
// expect: instance.rawget arg1: E(the index doesn't exist) <- integer float bool string null table array function class instance generator thread table;
// expect: instance.rawin arg1: bool:false <- integer float bool string null table array function class instance generator thread table;
// expect: instance.rawset arg1: E(the index '1' does not exist) <- integer; E(the index '1.5' does not exist) <- float; E(the index 'bool' does not exist) <- bool; E(the index 'str' does not exist) <- string; E(null key) <- null; E(the index 'table' does not exist) <- table table; E(the index 'array' does not exist) <- array; E(the index 'function' does not exist) <- function; E(the index 'class' does not exist) <- class; E(the index 'instance' does not exist) <- instance; E(the index 'generator' does not exist) <- generator; E(the index 'thread' does not exist) <- thread;
// expect: instance.rawset arg2: null <- integer float bool string null table array function class instance generator thread table;
// expect: thread.call arg1: integer:1 <- integer float bool string null table array function class instance generator thread table;
// expect: thread.getstackinfos arg1: null <- integer float; E(parameter 1 has an invalid type ; expected: 'integer|float') <- bool string null table array function class instance generator thread table;
// expect: thread.wakeup arg1: integer:2 <- integer float bool string null table array function class instance generator thread table;
// expect: thread.wakeupthrow arg1: E(?) <- integer float bool null table array function class instance generator thread table; E(str) <- string;
// expect: thread.wakeupthrow arg2: E(parameter 2 has an invalid type ; expected: 'bool') <- integer float string null table array function class instance generator thread table; E(x) <- bool;
