// recursive descent calculator with error reporting
class Lexer {
  src = null; pos = 0;
  constructor(s) { src = s; pos = 0; }
  function peek() { while (pos < src.len() && src[pos] == ' ') pos++; return pos < src.len() ? src[pos] : null; }
  function next() { local c = peek(); pos++; return c; }
  function number() { local st = pos; while (pos < src.len() && (src[pos] >= '0' && src[pos] <= '9' || src[pos] == '.')) pos++; local t = src.slice(st, pos); return t.find(".") != null ? t.tofloat() : t.tointeger(); }
}
class Parser {
  lx = null;
  constructor(s) { lx = Lexer(s); }
  function expr() { local v = term(); while (true) { local c = lx.peek(); if (c == '+') { lx.next(); v += term(); } else if (c == '-') { lx.next(); v -= term(); } else return v; } }
  function term() { local v = factor(); while (true) { local c = lx.peek(); if (c == '*') { lx.next(); v *= factor(); } else if (c == '/') { lx.next(); local d = factor(); if (d == 0) throw "division by zero at " + lx.pos; v /= d; } else if (c == '%') { lx.next(); v %= factor(); } else return v; } }
  function factor() { local c = lx.peek(); if (c == '-') { lx.next(); return -factor(); } if (c == '(') { lx.next(); local v = expr(); if (lx.next() != ')') throw "expected ) at " + lx.pos; return v; } if (c != null && (c >= '0' && c <= '9')) return lx.number(); throw "unexpected " + (c == null ? "end" : c.tochar()) + " at " + lx.pos; }
}
foreach (e in ["1+2*3", "(1+2)*3", "-7/2", "-7%3", "7.0/2", "2*(3+4)*5-1", "10/(5-5)", "1+", "(2", "1.5*4", "100000*100000", "3 - -3", "0.1+0.2", "1/3.0*3"]) {
  try { print(e + " = " + Parser(e).expr() + "\n"); } catch (err) { print(e + " ! " + err + "\n"); }
}
