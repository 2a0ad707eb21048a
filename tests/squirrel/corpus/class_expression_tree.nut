// bracket matching, expression tree, postfix evaluation with error reporting
function balanced(s) { local st = [], pairs = { [')'] = '(', [']'] = '[', ['}'] = '{' }; foreach (i, c in s) { if (c == '(' || c == '[' || c == '{') st.push(c); else if (c in pairs) { if (!st.len() || st.pop() != pairs[c]) return "mismatch at " + i; } } return st.len() ? "unclosed " + st.len() : "ok"; }
foreach (s in ["(a[b]{c})", "(]", "((", "", "{[()()]}", "a)b", "[(])"]) print("'" + s + "' " + balanced(s) + "\n");
class Num { v = 0; constructor(v) { this.v = v; } function eval() { return v; } function _tostring() { return "" + v; } }
class Bin { op = null; l = null; r = null; constructor(op, l, r) { this.op = op; this.l = l; this.r = r; } function eval() { local a = l.eval(), b = r.eval(); switch (op) { case "+": return a + b; case "-": return a - b; case "*": return a * b; case "/": if (b == 0) throw "divide by zero in " + this; return a / b; } throw "bad op " + op; } function _tostring() { return "(" + l + " " + op + " " + r + ")"; } }
local tree = Bin("+", Bin("*", Num(3), Num(4)), Bin("-", Num(10), Bin("/", Num(9), Num(3))));
print(tree + " = " + tree.eval() + "\n");
local bad = Bin("/", Num(1), Bin("-", Num(2), Num(2))); try { bad.eval(); } catch (e) { print(e + "\n"); }
local weird = Bin("%", Num(1), Num(2)); try { weird.eval(); } catch (e) { print(e + "\n"); }
function postfix(s) { local st = []; foreach (tok in s) { if (tok >= '0' && tok <= '9') { st.push(tok - '0'); continue; } if (tok == ' ') continue; if (st.len() < 2) throw "stack underflow at '" + tok.tochar() + "'"; local b = st.pop(), a = st.pop(); st.push(tok == '+' ? a + b : tok == '-' ? a - b : tok == '*' ? a * b : a / b); } if (st.len() != 1) throw "leftover " + st.len(); return st[0]; }
foreach (e in ["3 4 + 2 *", "5 1 2 + 4 * + 3 -", "1 +", "1 2", "9 3 / 2 /"]) { try { print(e + " => " + postfix(e) + "\n"); } catch (x) { print(e + " !! " + x + "\n"); } }
