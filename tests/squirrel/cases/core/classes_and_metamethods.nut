// Class member rules, base calls, metamethods on instances and tables.
class Vec {
    x = 0; y = 0;
    constructor(a, b) { x = a; y = b; }
    function _add(o) { return Vec(x + o.x, y + o.y); }
    function _sub(o) { return Vec(x - o.x, y - o.y); }
    function _mul(k) { return Vec(x * k, y * k); }
    function _unm() { return Vec(-x, -y); }
    function _cmp(o) { return (x + y) <=> (o.x + o.y); }
    function _tostring() { return "(" + x + "," + y + ")"; }
    function _typeof() { return "vec"; }
}
local a = Vec(1, 2), b = Vec(3, 4);
print((a + b) + " " + (b - a) + " " + (a * 3) + " " + (-a) + " " + typeof a + "\n");
print((a < b) + " " + (a > b) + " " + (a <=> a) + "\n");
class Base { function name() { return "base"; } function hello() { return "hi " + name(); } }
class Derived extends Base {
    function name() { return "derived/" + base.name(); }
}
print(Derived().hello() + "\n");
try { Base.name = null; } catch (e) { print(e + "\n"); }
Derived.extra <- function() { return "added"; };
print(Derived().extra() + "\n");
try { Derived.field <- 1; } catch (e) { print(e + "\n"); }
local calls = [];
local proxy = {};
proxy.setdelegate({ _get = function(k) { calls.push(k); return k.len(); } });
print(proxy.abc + " " + proxy.hello + " " + calls.len() + "\n");
// expect: (4,6) (2,2) (3,6) (-1,-2) vec
// expect: true false 0
// expect: hi derived/base
// expect: trying to set 'class'
// expect: added
// expect: trying to modify a class that has already been instantiated
// expect: 3 5 2
