// Every default delegate function called (through acall) with a 'this' of
// every type: which ones it takes, what it returns, the errors of the rest.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + (v.len() > 7 ? v.slice(0, 7) : v) + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
local C = class { x = 1; };
local held = {}; ::WR <- held.weakref();
function mkvals() {
    return [1, 1.5, true, "str", null, { k = 1 }, [3, 1, 2], @(a = 0, b = 0) 1, C, C(), (function() { yield 1; })(), newthread(@() suspend(1)), WR];
}
local args = {
 tofloat = [], tostring = [], tointeger = [], tochar = [], weakref = [], len = [], slice = [1], find = ["s"], tolower = [], toupper = [],
 rawget = ["k"], rawset = ["k", 2], rawdelete = ["k"], rawin = ["k"], clear = [], setdelegate = [{}], getdelegate = [],
 append = [1], push = [1], extend = [[1]], pop = [], top = [], insert = [0, 1], remove = [0], resize = [1], sort = [], reverse = [],
 map = [@(x) x], apply = [@(x) x], reduce = [@(a, b) a], filter = [@(i, v) true], find_ = [1],
 call = [null], pcall = [null], acall = [[null]], pacall = [[null]], setroot = [{}], getroot = [], bindenv = [{}], getinfos = [],
 instance = [], getattributes = [null], setattributes = [null, 1], newmember = ["nm", 1], rawnewmember = ["rm", 1], getbase = [],
 getclass = [], getstatus = [], wakeup = [], wakeupthrow = ["x"], getstackinfos = [0], ref = [],
};
local protos = [1, 1.5, true, "s", {}, [], @() 0, class {}, (class {})(), (function() { yield 1; })(), newthread(@() 0), WR];
local seen = {};
foreach (p in protos) {
    local names = [];
    foreach (n, a in args) {
        local key = n == "find_" ? "find" : n;
        local fn = null;
        try { fn = p[key]; } catch (e) continue;
        if (typeof fn != "function") continue;
        names.push([n, key, fn]);
    }
    names.sort(@(a, b) a[0] <=> b[0]);
    foreach (e in names) {
        local label = typeof p + "." + e[1];
        if (label in seen) continue;
        seen[label] <- true;
        // one entry per outcome, with the types of 'this' that gave it
        local outcomes = [], types = {};
        foreach (x in mkvals()) {
            local out;
            if (x == null && e[1] == "tostring") out = "pointer text";
            else {
                local callargs = [x];
                callargs.extend(e[0] == "find" && typeof p == "array" ? args.find_ : args[e[0]]);
                try { out = show(e[2].acall(callargs)); } catch (err) {
                    local m = typeof err == "string" ? err : "?";
                    local at = m.find("invalid type '");
                    if (at != null) m = m.slice(0, at) + "invalid type" + m.slice(m.find("'", at + 14) + 1);
                    out = "E(" + m + ")";
                }
            }
            if (!(out in types)) { outcomes.push(out); types[out] <- ""; }
            types[out] += " " + (x == null ? "null" : typeof x);
        }
        local line = label + ":";
        foreach (o in outcomes) line += " " + o + " <-" + types[o] + ";";
        print(line + "\n");
    }
}
// expect: integer.tochar: '' <- integer float bool; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: integer.tofloat: float:1 <- integer bool; float:1.5 <- float; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: integer.tointeger: integer:1 <- integer float bool; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: integer.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: integer.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: float.tochar: '' <- integer float bool; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: float.tofloat: float:1 <- integer bool; float:1.5 <- float; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: float.tointeger: integer:1 <- integer float bool; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: float.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: float.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: bool.tochar: '' <- integer float bool; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: bool.tofloat: float:1 <- integer bool; float:1.5 <- float; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: bool.tointeger: integer:1 <- integer float bool; E(parameter 0 has an invalid type ; expected: 'integer|float|bool') <- string null table array function class instance generator thread table;
// expect: bool.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: bool.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: string.find: E(parameter 0 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; integer:0 <- string;
// expect: string.len: E(parameter 0 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; integer:3 <- string;
// expect: string.slice: E(parameter 0 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; 'tr' <- string;
// expect: string.tofloat: E(parameter 0 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; E(cannot convert the string) <- string;
// expect: string.tointeger: E(parameter 0 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; E(cannot convert the string) <- string;
// expect: string.tolower: E(parameter 0 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; 'str' <- string;
// expect: string.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: string.toupper: E(parameter 0 has an invalid type ; expected: 'string') <- integer float bool null table array function class instance generator thread table; 'STR' <- string;
// expect: string.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: table.clear: E(clear only works on table and array) <- integer float bool string null function class instance generator thread; null <- table array table;
// expect: table.getdelegate: E(wrong type) <- integer float bool string null array function class instance generator thread; null <- table table;
// expect: table.len: E(parameter 0 has an invalid type ; expected: 'table') <- integer float bool string null array function class instance generator thread; integer:1 <- table; integer:0 <- table;
// expect: table.rawdelete: E(parameter 0 has an invalid type ; expected: 'table') <- integer float bool string null array function class instance generator thread; integer:1 <- table; null <- table;
// expect: table.rawget: E(parameter 0 has an invalid type ; expected: 'table') <- integer float bool string null array function class instance generator thread; integer:1 <- table; E(the index doesn't exist) <- table;
// expect: table.rawin: E(parameter 0 has an invalid type ; expected: 'table') <- integer float bool string null array function class instance generator thread; bool:true <- table; bool:false <- table;
// expect: table.rawset: E(parameter 0 has an invalid type ; expected: 'table') <- integer float bool string null array function class instance generator thread; null <- table table;
// expect: table.setdelegate: E(unexpected type integer) <- integer; E(unexpected type float) <- float; E(unexpected type bool) <- bool; E(unexpected type string) <- string; E(unexpected type null) <- null; <table> <- table table; E(unexpected type array) <- array; E(unexpected type function) <- function; E(unexpected type class) <- class; E(unexpected type instance) <- instance; E(unexpected type generator) <- generator; E(unexpected type thread) <- thread;
// expect: table.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: table.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: array.append: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.apply: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.clear: E(clear only works on table and array) <- integer float bool string null function class instance generator thread; null <- table array table;
// expect: array.extend: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.filter: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; <array> <- array;
// expect: array.find: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; integer:1 <- array;
// expect: array.insert: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.len: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; integer:3 <- array;
// expect: array.map: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; <array> <- array;
// expect: array.pop: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; integer:2 <- array;
// expect: array.push: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.reduce: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; integer:3 <- array;
// expect: array.remove: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; integer:3 <- array;
// expect: array.resize: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.reverse: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.slice: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; <array> <- array;
// expect: array.sort: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; null <- array;
// expect: array.top: E(parameter 0 has an invalid type ; expected: 'array') <- integer float bool string null table function class instance generator thread table; integer:2 <- array;
// expect: array.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: array.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: function.acall: E(parameter 0 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; integer:1 <- function;
// expect: function.bindenv: E(parameter 0 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; <function> <- function;
// expect: function.call: E(parameter 0 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; integer:1 <- function;
// expect: function.getinfos: E(parameter 0 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; <table> <- function;
// expect: function.getroot: E(parameter 0 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; <table> <- function;
// expect: function.pacall: E(parameter 0 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; integer:1 <- function;
// expect: function.pcall: E(parameter 0 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; integer:1 <- function;
// expect: function.setroot: E(parameter 0 has an invalid type ; expected: 'function|function') <- integer float bool string null table array class instance generator thread table; <function> <- function;
// expect: function.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: function.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: class.getattributes: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; null <- class;
// expect: class.getbase: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; null <- class;
// expect: class.instance: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; <instance> <- class;
// expect: class.newmember: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; E(trying to modify a class that has already been instantiated) <- class;
// expect: class.rawget: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; E(the index doesn't exist) <- class;
// expect: class.rawin: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; bool:false <- class;
// expect: class.rawnewmember: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; E(trying to modify a class that has already been instantiated) <- class;
// expect: class.rawset: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; null <- class;
// expect: class.setattributes: E(parameter 0 has an invalid type ; expected: 'class') <- integer float bool string null table array function instance generator thread table; null <- class;
// expect: class.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: class.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: instance.getclass: E(parameter 0 has an invalid type ; expected: 'instance') <- integer float bool string null table array function class generator thread table; <class> <- instance;
// expect: instance.rawget: E(parameter 0 has an invalid type ; expected: 'instance') <- integer float bool string null table array function class generator thread table; E(the index doesn't exist) <- instance;
// expect: instance.rawin: E(parameter 0 has an invalid type ; expected: 'instance') <- integer float bool string null table array function class generator thread table; bool:false <- instance;
// expect: instance.rawset: E(parameter 0 has an invalid type ; expected: 'instance') <- integer float bool string null table array function class generator thread table; E(the index 'k' does not exist) <- instance;
// expect: instance.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: instance.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: generator.getstatus: E(parameter 0 has an invalid type ; expected: 'generator') <- integer float bool string null table array function class instance thread table; 'suspend' <- generator;
// expect: generator.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: generator.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
// expect: thread.call: E(parameter 0 has an invalid type ; expected: 'thread') <- integer float bool string null table array function class instance generator table; E(wrong number of parameters) <- thread;
// expect: thread.getstackinfos: E(parameter 0 has an invalid type ; expected: 'thread') <- integer float bool string null table array function class instance generator table; null <- thread;
// expect: thread.getstatus: E(parameter 0 has an invalid type ; expected: 'thread') <- integer float bool string null table array function class instance generator table; 'idle' <- thread;
// expect: thread.tostring: '1' <- integer; '1.5' <- float; 'true' <- bool; 'str' <- string; pointer text <- null; '(table ' <- table table; '(array ' <- array; '(functi' <- function; '(class ' <- class; '(instan' <- instance; '(genera' <- generator; '(thread' <- thread;
// expect: thread.wakeup: E(parameter 0 has an invalid type ; expected: 'thread') <- integer float bool string null table array function class instance generator table; E(cannot wakeup a idle thread) <- thread;
// expect: thread.wakeupthrow: E(parameter 0 has an invalid type ; expected: 'thread') <- integer float bool string null table array function class instance generator table; E(cannot wakeup a idle thread) <- thread;
// expect: thread.weakref: integer:1 <- integer; float:1.5 <- float; bool:true <- bool; <weakref> <- string table array function class instance generator thread table; null <- null;
