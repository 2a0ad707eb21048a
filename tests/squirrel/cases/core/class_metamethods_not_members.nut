// A function named like a metamethod becomes the metamethod and not a member;
// a field or static of that name stays a plain member. A field redeclared as
// a function keeps being a field.
class A {
    function _add(o) { return "added"; }
    function _tostring() { return "A!"; }
    x = 1;
    x = function() {};
    _sub = 4;
    static _mul = 5;
}
local ks = [];
foreach (k, v in A) ks.push(k);
ks.sort();
foreach (k in ks) print(k + " ");
print("\n");
print(("_add" in A) + " " + A.rawin("_add") + " " + ("_sub" in A) + " " + ("_mul" in A) + " " + typeof A.x + "\n");
local a = A();
print((a + 1) + " " + a.tostring() + "\n");
foreach (op in [@() a._add, @() A.rawget("_add"), @() a - 1, @() a * 1]) {
    try { op(); } catch (e) print(e + "\n");
}
// expect: _mul _sub x 
// expect: false false true true function
// expect: added A!
// expect: the index '_add' does not exist
// expect: the index doesn't exist
// expect: arith op - on between 'instance' and 'integer'
// expect: arith op * on between 'instance' and 'integer'
