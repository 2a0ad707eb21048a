// Weak references held in arrays: reads follow them, but top, sort, extend
// and acall keep them weak.
local t = {};
local mk = @() [t.weakref(), t.weakref()];
local p = @(n, x) print(n + " " + typeof x + "\n");
p("top", mk().top()); p("pop", mk().pop()); p("remove", mk().remove(0)); p("index", mk()[0]); p("map", mk().map(@(x) x)[0]);
p("reduce", mk().reduce(@(a, b) a)); mk().filter(@(i, v) p("filter", v)); p("find", mk().find(t));
mk().sort(function(a, b) { p("compare", a); return 0; });
local a = mk(); a.sort(@(x, y) 0); p("sorted", a.top());
local b = []; b.extend(mk()); p("extended", b.top());
local d = mk(); d.reverse(); p("reversed", d.top());
p("clone", (clone mk()).top()); p("slice", mk().slice(0).top());
p("acall", (@(x) x).acall([null, t.weakref()])); p("call", (@(x) x).call(null, t.weakref()));
p("acall vargv", (@(...) vargv).acall([null, t.weakref()]).top());
local tb = { w = t.weakref() };
p("table", tb.w); p("rawget", tb.rawget("w")); p("rawdelete", tb.rawdelete("w"));
// expect: top weakref
// expect: pop weakref
// expect: remove table
// expect: index table
// expect: map table
// expect: reduce table
// expect: filter table
// expect: filter table
// expect: find integer
// expect: compare weakref
// expect: compare weakref
// expect: compare weakref
// expect: sorted weakref
// expect: extended weakref
// expect: reversed weakref
// expect: clone weakref
// expect: slice table
// expect: acall weakref
// expect: call weakref
// expect: acall vargv weakref
// expect: table table
// expect: rawget table
// expect: rawdelete table
