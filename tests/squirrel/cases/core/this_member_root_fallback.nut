// A key read or stored through 'this' that the object lacks is looked for in
// the root table, as for a bare name: a store changes an existing global,
// never makes one. Through any other reference to the same object it fails.
::g <- 1;
class A {
    x = 0;
    constructor() { this.g = 5; }
    function set() { g = 6; }
    function set2() { this.g = 7; }
    function get() { return this.g; }
    function inc() { this.g++; this.g += 10; return this.g; }
    function call() { return this.helper(2); }
    function viaSelf() { local self = this; self.g = 11; }
    function makes() { this.fresh = 1; }
}
function helper(n) { return "helper " + n; }
local a = A();
print(::g + "\n");
a.set(); print(::g + "\n");
a.set2(); print(::g + " " + a.get() + "\n");
print(a.inc() + " " + ::g + "\n");
print(a.call() + "\n");
try { a.viaSelf(); } catch (e) print(e + "\n");
try { a.makes(); } catch (e) print(e + "\n");
try { a.g = 12; } catch (e) print(e + "\n");
local t = { function s() { this.g = 8; } function r() { return this.g; } function k(n) { return this[n]; } };
t.s(); print(::g + " " + t.rawin("g") + " " + t.r() + " " + t.k("g") + "\n");
function f() { this.g = 10; }
f.call({}); print(::g + "\n");
try { (function() { local self = this; self.g = 11; }).call({}); } catch (e) print(e + "\n");
// expect: 5
// expect: 6
// expect: 7 7
// expect: 18 18
// expect: helper 2
// expect: the index 'g' does not exist
// expect: the index 'fresh' does not exist
// expect: the index 'g' does not exist
// expect: 8 false 8 8
// expect: 10
// expect: the index 'g' does not exist
