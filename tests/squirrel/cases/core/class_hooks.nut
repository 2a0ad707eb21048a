// _newmember sees the members a class body or newmember() adds, statics
// included, with the class as this; `<-`, rawset and rawnewmember skip it.
// _inherited runs on the new class with its attributes.
function show(x) { return x == null ? "null" : typeof x == "table" || typeof x == "class" || typeof x == "function" ? typeof x : x.tostring(); }
class A {
    function _newmember(k, v, a, s) { print("nm " + k + " " + show(v) + " " + show(a) + " " + s + " " + typeof this + "\n"); }
    p = 1;
    </ at = 1 /> q = 2;
    static r = 3;
    function m() {}
}
A.x <- 1;
A.newmember("y", 2);
A.newmember("y2", 2, {a = 1}, true);
A.rawnewmember("z", 3);
A.rawset("w", 4);
foreach (k in ["p", "q", "r", "m", "x", "y", "y2", "z", "w"]) print(k + ":" + (k in A) + " ");
print("\n");
class F { function _inherited(attr) { print("inherited " + (this == F) + " " + show(attr) + "\n"); } }
class G extends F { function h() {} }
class H extends F </ tag = "t" /> {}
print(("h" in G) + "\n");
// expect: nm p 1 null false class
// expect: nm q 2 table false class
// expect: nm r 3 null true class
// expect: nm m function null false class
// expect: nm y 2 null false class
// expect: nm y2 2 table true class
// expect: p:false q:false r:false m:false x:true y:false y2:false z:true w:true 
// expect: inherited false null
// expect: inherited false table
// expect: true
