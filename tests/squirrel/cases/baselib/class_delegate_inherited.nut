// Class and instance delegates across inheritance: attributes of inherited and
// metamethod members, raw access to metamethods, members added after instances
// exist.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + v + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
function run(cases) {
    foreach (i, f in cases) {
        try { print(i + " " + show(f()) + "\n"); }
        catch (e) { print(i + " E: " + e + "\n"); }
    }
}
class Base </ b = 1 /> {
    </ ma = "base" /> m = 1;
    function _get(k) { return "got " + k; }
    function _tostring() { return "Base!"; }
    static sb = 5;
    function f() { return "bf"; }
}
class Derived extends Base {
    </ da = 2 /> d = 2;
    function f() { return "df"; }
}
local di = Derived();
run([
 @() Derived.getattributes("m").ma, @() Derived.getattributes(null), @() Derived.getattributes("d").da, @() Derived.getattributes("f"), @() Derived.getattributes("sb"),
 @() Derived.setattributes("m", "new"), @() Base.getattributes("m").ma, @() Derived.getattributes("m"), @() Derived.setattributes("zz", 1),
 @() Base.rawin("_get"), @() Base.rawin("_tostring"), @() Base.rawget("_get"), @() Derived.rawin("_get"), @() Derived.rawin("f"), @() Derived.rawin("sb"),
 @() Base.rawin("constructor"), @() Derived.rawget("sb"), @() Derived.rawget("m"), @() Derived.rawget("f")(), @() Derived.f(), @() Base.f(),
 @() di.rawin("_get"), @() di.rawget("_get"), @() di.nothere, @() di.rawget("nothere"), @() di.rawin("m"), @() di.rawin("sb"), @() di.rawget("sb"),
 @() di.tostring(), @() "" + di, @() di.getclass().getbase() == Base, @() Base.getbase(), @() Derived.instance().d, @() Derived.instance().m,
 @() Derived.instance().tostring(), @() Derived.instance() instanceof Base, @() typeof Derived.weakref().ref(),
 @() Base.newmember("_get", @(k) "new get"), @() Base.rawnewmember("f2", @() "f2")(), @() Base().f2(), @() di.f2(),
 @() Derived.rawset("_tostring", @() "D!"), @() di.tostring(), @() Derived.rawget("_tostring"),
 @() Base.getattributes("_get"), @() Base.getattributes("_tostring"), @() Base.setattributes("_get", 1),
]);
// expect: 0 'base'
// expect: 1 null
// expect: 2 integer:2
// expect: 3 null
// expect: 4 null
// expect: 5 <table>
// expect: 6 'base'
// expect: 7 'new'
// expect: 8 E: wrong index
// expect: 9 bool:false
// expect: 10 bool:false
// expect: 11 E: the index doesn't exist
// expect: 12 bool:false
// expect: 13 bool:true
// expect: 14 bool:true
// expect: 15 bool:false
// expect: 16 integer:5
// expect: 17 integer:1
// expect: 18 'df'
// expect: 19 'df'
// expect: 20 'bf'
// expect: 21 E: attempt to call 'string'
// expect: 22 E: attempt to call 'string'
// expect: 23 'got nothere'
// expect: 24 E: attempt to call 'string'
// expect: 25 E: attempt to call 'string'
// expect: 26 E: attempt to call 'string'
// expect: 27 E: attempt to call 'string'
// expect: 28 E: attempt to call 'string'
// expect: 29 'Base!'
// expect: 30 E: attempt to call 'string'
// expect: 31 null
// expect: 32 integer:2
// expect: 33 integer:1
// expect: 34 E: attempt to call 'string'
// expect: 35 bool:true
// expect: 36 'class'
// expect: 37 null
// expect: 38 E: attempt to call 'null'
// expect: 39 'f2'
// expect: 40 E: attempt to call 'string'
// expect: 41 null
// expect: 42 E: attempt to call 'string'
// expect: 43 E: the index doesn't exist
// expect: 44 E: wrong index
// expect: 45 E: wrong index
// expect: 46 E: wrong index
