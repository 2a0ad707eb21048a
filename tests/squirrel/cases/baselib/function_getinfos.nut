// getinfos of script, compiled, native and bound functions: parameters (the
// main chunk lists vargv), defaults, varargs, source names, type masks.
function show(x) {
    if (typeof x == "table") { local keys = []; foreach (k, v in x) keys.push(k); keys.sort(); local s = "{"; foreach (k in keys) s += k + "=" + show(x[k]) + " "; return s + "}"; }
    if (typeof x == "array") { local s = "["; foreach (v in x) s += show(v) + ","; return s + "]"; }
    if (typeof x == "string") return "'" + x + "'";
    if (x == null) return "null";
    if (typeof x == "integer" || typeof x == "float" || typeof x == "bool") return x.tostring();
    return "<" + typeof x + ">";
}
function f(a, b = [1], c = "s") {}
function v(a, ...) {}
local fns = [f, v, compilestring("return 1", "bufname"), compilestring("return 1"), @(x) x, print.bindenv({}),
  (function() { yield 1; }), [].map, "".find, newthread];
foreach (fn in fns) print(show(fn.getinfos()) + "\n");
// expect: {defparams=[[1,],'s',] name='f' native=false parameters=['this','a','b','c',] src='function_getinfos.nut' varargs=0 }
// expect: {defparams=[] name='v' native=false parameters=['this','a','vargv','...',] src='function_getinfos.nut' varargs=1 }
// expect: {defparams=[] name='main' native=false parameters=['this','vargv','...',] src='bufname' varargs=1 }
// expect: {defparams=[] name='main' native=false parameters=['this','vargv','...',] src='unnamedbuffer' varargs=1 }
// expect: {defparams=[] name=null native=false parameters=['this','x',] src='function_getinfos.nut' varargs=0 }
// expect: {name='print' native=true paramscheck=2 typecheck=null }
// expect: {defparams=[] name=null native=false parameters=['this',] src='function_getinfos.nut' varargs=0 }
// expect: {name='map' native=true paramscheck=2 typecheck=[64,768,] }
// expect: {name='find' native=true paramscheck=-2 typecheck=[16,16,6,] }
// expect: {name='newthread' native=true paramscheck=2 typecheck=[-1,768,] }
