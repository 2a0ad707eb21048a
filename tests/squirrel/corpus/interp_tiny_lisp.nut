// tiny lisp: reader, environment chain, special forms, closures
function tokenize(s) { local t = [], cur = ""; foreach (c in s) { if (c == '(' || c == ')') { if (cur != "") t.push(cur); cur = ""; t.push(c.tochar()); } else if (c == ' ' || c == '\n') { if (cur != "") t.push(cur); cur = ""; } else cur += c.tochar(); } if (cur != "") t.push(cur); return t; }
function read(toks) { local t = toks.remove(0); if (t == "(") { local l = []; while (toks[0] != ")") l.push(read(toks)); toks.remove(0); return l; } local c = t[0]; if ((c >= '0' && c <= '9') || (c == '-' && t.len() > 1)) return t.find(".") != null ? t.tofloat() : t.tointeger(); return { sym = t }; }
class Env { vars = null; outer = null; constructor(o = null) { vars = {}; outer = o; } function find(k) { if (k in vars) return this; if (outer) return outer.find(k); throw "unbound " + k; } }
function ev(x, env) {
  if (typeof x == "table") return env.find(x.sym).vars[x.sym];
  if (typeof x != "array") return x;
  local op = x[0];
  if (typeof op == "table") switch (op.sym) {
    case "if": return ev(ev(x[1], env) ? x[2] : x[3], env);
    case "define": env.vars[x[1].sym] <- ev(x[2], env); return null;
    case "lambda": { local params = x[1], body = x[2]; return function(...) { local e = Env(env); foreach (i, p in params) e.vars[p.sym] <- vargv[i]; return ev(body, e); }; }
    case "begin": { local r = null; for (local i = 1; i < x.len(); i++) r = ev(x[i], env); return r; }
  }
  local f = ev(op, env); local args = [this]; for (local i = 1; i < x.len(); i++) args.push(ev(x[i], env)); return f.acall(args);
}
local g = Env(); foreach (k, f in { ["+"] = @(a, b) a + b, ["-"] = @(a, b) a - b, ["*"] = @(a, b) a * b, ["<"] = @(a, b) a < b, ["="] = @(a, b) a == b }) g.vars[k] <- f;
foreach (src in ["(define fact (lambda (n) (if (< n 2) 1 (* n (fact (- n 1))))))", "(fact 10)", "(define fib (lambda (n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2))))))", "(fib 15)", "(begin (define x 3) (define y 4.5) (* x y))", "((lambda (a b) (- a b)) 10 3)", "(undefined 1)", "(define make-adder (lambda (n) (lambda (x) (+ x n))))", "((make-adder 5) 37)"]) {
  try { local r = ev(read(tokenize(src)), g); print(src + " => " + r + "\n"); } catch (e) { print(src + " !! " + e + "\n"); }
}
