// Class and instance default delegates: attributes, raw access, members added
// after the first instance (rawset of a field is ignored, statics and methods
// still go in), argument counts and null keys.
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
class A </ tag = "cls" /> {
    </ m = 1 /> x = 10;
    static s = 5;
    function f() { return "f"; }
    constructor() { y = 1; }
    y = 0;
}
class B extends A {}
local a = A();
local i = A.instance();
run([
 @() A.instance(1), @() i.y, @() typeof A.instance(), @() i instanceof A,
 @() A.getattributes(null).tag, @() A.getattributes("x").m, @() A.getattributes("f"), @() A.getattributes("nope"), @() A.getattributes(), @() A.getattributes(1),
 @() A.getattributes("x", 1), @() A.setattributes("f", 3), @() A.getattributes("f"), @() A.setattributes(null, "new"), @() A.getattributes(null),
 @() A.setattributes("nope", 1), @() A.setattributes("x"), @() A.setattributes(), @() B.getattributes(null), @() B.getattributes("x").m,
 @() A.rawin("x"), @() A.rawin("s"), @() A.rawin("f"), @() A.rawin("nope"), @() A.rawin(), @() B.rawin("x"), @() A.rawin("constructor"), @() A.rawin(null),
 @() A.weakref().ref() == A, @() A.weakref(1), @() A.tostring().slice(0, 8), @() A.tostring(1),
 @() A.rawget("x"), @() A.rawget("s"), @() A.rawget("nope"), @() A.rawget(), @() B.rawget("x"), @() A.rawget(null),
 @() A.rawset("x", 11), @() A.x, @() A.rawset("nope", 1), @() A.rawset(), @() A.rawset("x"), @() A.rawset(null, 1), @() A.rawset("s", 6), @() A.s, @() a.s,
 @() A.newmember("n1", 1), @() A.n1, @() A.newmember("n2", 2, "attr"), @() A.getattributes("n2"), @() A.newmember("n3", 3, null, true), @() A.n3,
 @() A.newmember(), @() A.newmember("n4"), @() A.newmember("n5", 1, 2, 3, 4), @() A.newmember(null, 1), @() A.newmember("x", 12), @() A.x, @() A.newmember(1, 1),
 @() A.rawnewmember("r1", 1), @() A.r1, @() A.rawnewmember("r2", 2, "at", false), @() A.getattributes("r2"), @() A.rawnewmember(), @() A.rawnewmember("r3"),
 @() B.newmember("bb", 1), @() B.bb, @() A.rawin("bb"),
 @() A.getbase(), @() B.getbase() == A, @() A.getbase(1),
 @() a.getclass() == A, @() a.getclass(1), @() B().getclass() == B,
 @() a.rawin("y"), @() a.rawin("f"), @() a.rawin("s"), @() a.rawin("nope"), @() a.rawin(), @() a.rawin(null),
 @() a.weakref().ref() == a, @() a.weakref(1), @() a.tostring().slice(0, 11), @() a.tostring(1),
 @() a.rawget("y"), @() a.rawget("f")(), @() a.rawget("nope"), @() a.rawget(), @() a.rawget(null),
 @() a.rawset("y", 7), @() a.y, @() A().y, @() a.rawset("nope", 1), @() a.rawset(), @() a.rawset("y"), @() a.rawset("s", 1), @() a.s, @() A.s,
 @() a.rawset("f", 1), @() a.f, @() A.f(),
 @() a.getattributes, @() a.instance, @() a.foo,
]);
// expect: 0 E: wrong number of parameters
// expect: 1 integer:0
// expect: 2 'instance'
// expect: 3 bool:true
// expect: 4 'cls'
// expect: 5 integer:1
// expect: 6 null
// expect: 7 E: wrong index
// expect: 8 E: wrong number of parameters
// expect: 9 E: wrong index
// expect: 10 E: wrong number of parameters
// expect: 11 null
// expect: 12 integer:3
// expect: 13 <table>
// expect: 14 'new'
// expect: 15 E: wrong index
// expect: 16 E: wrong number of parameters
// expect: 17 E: wrong number of parameters
// expect: 18 null
// expect: 19 integer:1
// expect: 20 bool:true
// expect: 21 bool:true
// expect: 22 bool:true
// expect: 23 bool:false
// expect: 24 E: wrong number of parameters
// expect: 25 bool:true
// expect: 26 bool:true
// expect: 27 bool:false
// expect: 28 bool:true
// expect: 29 E: wrong number of parameters
// expect: 30 '(class :'
// expect: 31 E: wrong number of parameters
// expect: 32 integer:10
// expect: 33 integer:5
// expect: 34 E: the index doesn't exist
// expect: 35 E: wrong number of parameters
// expect: 36 integer:10
// expect: 37 E: the index doesn't exist
// expect: 38 null
// expect: 39 integer:10
// expect: 40 null
// expect: 41 E: wrong number of parameters
// expect: 42 E: wrong number of parameters
// expect: 43 E: null key
// expect: 44 null
// expect: 45 integer:5
// expect: 46 integer:5
// expect: 47 E: trying to modify a class that has already been instantiated
// expect: 48 E: the index 'n1' does not exist
// expect: 49 E: trying to modify a class that has already been instantiated
// expect: 50 E: wrong index
// expect: 51 null
// expect: 52 integer:3
// expect: 53 E: wrong number of parameters
// expect: 54 E: wrong number of parameters
// expect: 55 E: new member only works with classes
// expect: 56 E: null key
// expect: 57 E: trying to modify a class that has already been instantiated
// expect: 58 integer:10
// expect: 59 E: trying to modify a class that has already been instantiated
// expect: 60 E: trying to modify a class that has already been instantiated
// expect: 61 E: the index 'r1' does not exist
// expect: 62 E: trying to modify a class that has already been instantiated
// expect: 63 E: wrong index
// expect: 64 E: wrong number of parameters
// expect: 65 E: wrong number of parameters
// expect: 66 null
// expect: 67 integer:1
// expect: 68 bool:false
// expect: 69 null
// expect: 70 bool:true
// expect: 71 E: wrong number of parameters
// expect: 72 bool:true
// expect: 73 E: wrong number of parameters
// expect: 74 bool:true
// expect: 75 bool:true
// expect: 76 bool:true
// expect: 77 bool:true
// expect: 78 bool:false
// expect: 79 E: wrong number of parameters
// expect: 80 bool:false
// expect: 81 bool:true
// expect: 82 E: wrong number of parameters
// expect: 83 '(instance :'
// expect: 84 E: wrong number of parameters
// expect: 85 integer:1
// expect: 86 'f'
// expect: 87 E: the index doesn't exist
// expect: 88 E: wrong number of parameters
// expect: 89 E: the index doesn't exist
// expect: 90 null
// expect: 91 integer:7
// expect: 92 integer:1
// expect: 93 E: the index 'nope' does not exist
// expect: 94 E: wrong number of parameters
// expect: 95 E: wrong number of parameters
// expect: 96 E: the index 's' does not exist
// expect: 97 integer:5
// expect: 98 integer:5
// expect: 99 E: the index 'f' does not exist
// expect: 100 <function>
// expect: 101 'f'
// expect: 102 E: the index 'getattributes' does not exist
// expect: 103 E: the index 'instance' does not exist
// expect: 104 E: the index 'foo' does not exist
