// Class features and metamethods one by one; 'constructor' is also a name
// wherever a name is expected.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : typeof r == "instance" ? "instance" : typeof r == "class" ? "class" : typeof r == "table" ? "table" : typeof r == "array" ? "array" : typeof r == "function" ? "function" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
class A { a = 1; static S = [1]; arr = []; constructor() { arr.push(1); } function get() { return a; } function _get(k) { return "g" + k; } function _set(k, v) { print("set " + k + "\n"); } }
class B extends A { b = 2; constructor() { base.constructor(); } function get() { return base.get() + b; } }
local cases = [@() A().arr.len(), @() (A(), A().arr.len()), @() B().get(), @() B().zz, @() (B().zz = 1), @() A.S.len(), @() B.S == A.S,
  @() (A.a = 5), @() A().a, @() B.a, @() (function() { local o = B(); o.b = 7; return o.b; })(), @() A.constructor, @() B.get.call(A()),
  @() clone A(), @() A()._get, @() (class { function _call(x, y) { return y * 2; } })()(21), @() (class { constructor(x) { this.x = x; } x = 0 })(5).x,
  @() (class { constructor(...) { } })(1, 2, 3), @() (class { function constructor() { return 5; } })(), @() (class extends A {}).getbase() == A,
  @() (class { static function sf() { return this; } }).sf(), @() typeof (class {}).instance(), @() (class { x = 1 }).instance().x,
  @() delete A.S, @() A.rawget("get")(), @() A.get(), @() (class { _typeof = 1; function _typeof() { return "T"; } })(),
  @() typeof (class { function _typeof() { return 5; } })(), @() typeof (class { function _typeof() { return "T"; } })(),
  @() (class { function _unm() { return "neg"; } })() , @() -(class { function _unm() { return "neg"; } })(),
  @() (class { function _div(o) { return o; } })() / 3, @() (class { function _modulo(o) { return o; } })() % 3, @() (class { function _mul(o) { return o; } })() * 3,
  @() 3 * (class { function _mul(o) { return o; } })(), @() (class { function _add(o) { return o; } })() + null,
  @() (class { function _nexti(i) { return i == null ? 0 : i < 2 ? i + 1 : null; } function _get(i) { return i * 10; } })(),
  @() (function() { local s = 0; foreach (k, v in (class { function _nexti(i) { return i == null ? 0 : i < 2 ? i + 1 : null; } function _get(i) { return i * 10; } })()) s += k * 100 + v; return s; })(),
  @() (class { function _cloned(o) { print("cloned " + typeof o + "\n"); } }(), clone (class { function _cloned(o) { print("cloned " + typeof o + "\n"); } })()),
  @() (class { function _delslot(k) { return "d" + k; } })().rawdelete, @() delete (class { function _delslot(k) { print("del " + k + "\n"); } })().x,
];
foreach (i, c in cases) t(i, c);
local constructor = 3; function f() { return constructor; } print(constructor + " " + typeof f() + "\n");
// expect: 0 1
// expect: 1 3
// expect: 2 3
// expect: 3 gzz
// expect: 4 E: attempt to call 'string'
// expect: 5 1
// expect: 6 true
// expect: 7 E: trying to set 'class'
// expect: 8 1
// expect: 9 1
// expect: 10 7
// expect: 11 function
// expect: 12 1gb
// expect: 13 instance
// expect: 14 g_get
// expect: 15 42
// expect: 16 5
// expect: 17 instance
// expect: 18 instance
// expect: 19 true
// expect: 20 class
// expect: 21 instance
// expect: 22 1
// expect: 23 E: attempt to delete a slot from a class
// expect: 24 E: the index 'a' does not exist
// expect: 25 1
// expect: 26 instance
// expect: 27 5
// expect: 28 T
// expect: 29 instance
// expect: 30 neg
// expect: 31 3
// expect: 32 3
// expect: 33 3
// expect: 34 E: arith op * on between 'integer' and 'instance'
// expect: 35 null
// expect: 36 instance
// expect: 37 330
// expect: cloned instance
// expect: 38 instance
// expect: 39 E: the index 'rawdelete' does not exist
// expect: del x
// expect: 40 null
// expect: 3 integer
