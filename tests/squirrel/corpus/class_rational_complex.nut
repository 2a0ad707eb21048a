// rational and complex number classes with metamethods
function gcd(a, b) { a = a < 0 ? -a : a; b = b < 0 ? -b : b; while (b) { local t = a % b; a = b; b = t; } return a; }
class Rat {
  n = 0; d = 1;
  constructor(n, d = 1) { if (d == 0) throw "zero denominator"; if (d < 0) { n = -n; d = -d; } local g = gcd(n, d); if (g == 0) g = 1; this.n = n / g; this.d = d / g; }
  function _add(o) { o = Rat.lift(o); return Rat(n * o.d + o.n * d, d * o.d); }
  function _sub(o) { o = Rat.lift(o); return Rat(n * o.d - o.n * d, d * o.d); }
  function _mul(o) { o = Rat.lift(o); return Rat(n * o.n, d * o.d); }
  function _div(o) { o = Rat.lift(o); return Rat(n * o.d, d * o.n); }
  function _unm() { return Rat(-n, d); }
  function _cmp(o) { o = Rat.lift(o); return (n * o.d) <=> (o.n * d); }
  function _tostring() { return d == 1 ? "" + n : n + "/" + d; }
  function tofloat() { return n.tofloat() / d; }
  static function lift(x) { return x instanceof Rat ? x : Rat(x); }
}
local h = Rat(0); for (local i = 1; i <= 10; i++) h = h + Rat(1, i); print("H10 = " + h + " ~ " + h.tofloat() + "\n");
print((Rat(1, 2) + Rat(1, 3)) + " " + (Rat(1, 2) - Rat(3, 4)) + " " + (Rat(2, 3) * Rat(9, 4)) + " " + (Rat(1, 2) / Rat(1, 4)) + " " + (-Rat(5, 10)) + " " + (Rat(3) + 2) + "\n");
local rs = [Rat(1, 3), Rat(-1, 2), Rat(5, 7), Rat(2, 6), Rat(0)]; rs.sort(); local s = ""; foreach (r in rs) s += r + " "; print(s + "\n");
print((Rat(1, 3) == Rat(2, 6)) + " " + (Rat(1, 3) <= Rat(2, 6)) + " " + (Rat(1, 3) < Rat(1, 2)) + "\n");
try { Rat(1, 0); } catch (e) { print(e + "\n"); }
class Cx { re = 0.0; im = 0.0; constructor(r, i = 0.0) { re = r.tofloat(); im = i.tofloat(); } function _add(o) { return Cx(re + o.re, im + o.im); } function _mul(o) { return Cx(re * o.re - im * o.im, re * o.im + im * o.re); } function abs2() { return re * re + im * im; } function _tostring() { return re + (im < 0 ? "-" : "+") + (im < 0 ? -im : im) + "i"; } }
local z = Cx(1, 1); local p = Cx(1); for (local i = 0; i < 8; i++) { p = p * z; print(p + " "); } print("\n");
print((Cx(0.5, -1.5) + Cx(2)) + " " + Cx(3, 4).abs2() + "\n");
