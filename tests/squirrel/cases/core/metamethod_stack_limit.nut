// A metamethod cannot grow the stack: a recursion inside one goes as deep as
// the stack that calls outside metamethods grew, then fails with
// "stack overflow, cannot resize stack while in  a metamethod". Every kind
// of metamethod counts; callbacks of natives do not. A _call runs nested,
// as other metamethods do, up to the native nesting limit.
function f(n) { return n == 0 ? 0 : 1 + f(n - 1); }
class Get { function _get(k) { return ::f(k); } }
function attempt(label, fn) {
  try { print(label + ": " + fn() + "\n"); } catch (e) { print(label + ": " + e + "\n"); }
}
attempt("_get 150", @() Get()[150]);
attempt("_get 400", @() Get()[400]);
class All {
  function _add(o) { return ::f(400); }
  function _cmp(o) { return ::f(400); }
  function _unm() { return ::f(400); }
  function _tostring() { return "" + ::f(400); }
  function _typeof() { return "" + ::f(400); }
  function _set(k, v) { ::f(400); }
  function _call(o) { return ::f(400); }
  function _nexti(i) { ::f(400); return null; }
  function _cloned(o) { ::f(400); }
}
local a = All();
attempt("_add", @() a + 1);
attempt("_cmp", @() a < All());
attempt("_unm", @() -a);
attempt("_tostring", @() a.tostring());
attempt("_typeof", @() typeof a);
attempt("_set", function() { a.x = 1; });
attempt("_call", @() a());
attempt("_nexti", function() { foreach (x in a) {} });
attempt("_cloned", @() clone a);
local t = {};
t.setdelegate({_newslot = function(k, v) { ::f(400); }, _delslot = function(k) { ::f(400); }});
attempt("_newslot", function() { t.x <- 1; });
attempt("_delslot", function() { delete t.x; });
attempt("callback", @() [1].map(@(x) ::f(400))[0]);
attempt("generator", function() { local g = (function() { yield ::f(400); })(); return resume g; });
class Ctor { n = 0; constructor() { n = ::f(400); } }
attempt("constructor", @() Ctor().n);
// the stack a deep call outside leaves grown serves the metamethods after it
attempt("grown", @() f(20000));
attempt("_get 5000", @() Get()[5000]);
attempt("_add", @() a + 1);
::depth <- 0;
class Nest { function _call(o, n) { ::depth = n; return n == 0 ? 0 : 1 + this(n - 1); } }
attempt("_call 60", @() Nest()(60));
attempt("_call 200", @() Nest()(200));
print(::depth + "\n");
// expect: _get 150: 150
// expect: _get 400: stack overflow, cannot resize stack while in  a metamethod
// expect: _add: stack overflow, cannot resize stack while in  a metamethod
// expect: _cmp: stack overflow, cannot resize stack while in  a metamethod
// expect: _unm: stack overflow, cannot resize stack while in  a metamethod
// expect: _tostring: stack overflow, cannot resize stack while in  a metamethod
// expect: _typeof: stack overflow, cannot resize stack while in  a metamethod
// expect: _set: stack overflow, cannot resize stack while in  a metamethod
// expect: _call: stack overflow, cannot resize stack while in  a metamethod
// expect: _nexti: stack overflow, cannot resize stack while in  a metamethod
// expect: _cloned: stack overflow, cannot resize stack while in  a metamethod
// expect: _newslot: stack overflow, cannot resize stack while in  a metamethod
// expect: _delslot: stack overflow, cannot resize stack while in  a metamethod
// expect: callback: 400
// expect: generator: 400
// expect: constructor: 400
// expect: grown: 20000
// expect: _get 5000: 5000
// expect: _add: 400
// expect: _call 60: 60
// expect: _call 200: Native stack overflow
// expect: 102
