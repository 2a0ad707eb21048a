// tiny stack-based VM interpreter
local OPS = { PUSH = 0, ADD = 1, SUB = 2, MUL = 3, JZ = 4, JMP = 5, DUP = 6, PRINT = 7, HALT = 8, SWAP = 9, OVER = 10, DEC = 11 };
function run(prog) {
  local st = [], pc = 0, out = "", steps = 0;
  while (pc < prog.len()) {
    local op = prog[pc++]; steps++;
    switch (op) {
      case OPS.PUSH: st.push(prog[pc++]); break;
      case OPS.ADD: { local b = st.pop(); st.push(st.pop() + b); } break;
      case OPS.SUB: { local b = st.pop(); st.push(st.pop() - b); } break;
      case OPS.MUL: { local b = st.pop(); st.push(st.pop() * b); } break;
      case OPS.JZ: { local t = prog[pc++]; if (st.pop() == 0) pc = t; } break;
      case OPS.JMP: pc = prog[pc]; break;
      case OPS.DUP: st.push(st.top()); break;
      case OPS.PRINT: out += st.pop() + " "; break;
      case OPS.SWAP: { local b = st.pop(), a = st.pop(); st.push(b); st.push(a); } break;
      case OPS.OVER: st.push(st[st.len() - 2]); break;
      case OPS.DEC: st.push(st.pop() - 1); break;
      case OPS.HALT: return out + "| steps=" + steps + " stack=" + st.len();
      default: throw "bad op " + op;
    }
  }
  return out;
}
// factorial of 10: acc n
local fact = [OPS.PUSH, 1, OPS.PUSH, 10, OPS.DUP, OPS.JZ, 15, OPS.DUP, 9, OPS.DUP, 9, 99];
fact = [OPS.PUSH, 1, OPS.PUSH, 12, /*4*/ OPS.DUP, OPS.JZ, 14, OPS.SWAP, OPS.OVER, OPS.MUL, OPS.SWAP, OPS.DEC, OPS.JMP, 4, /*14*/ 0, OPS.PRINT, OPS.HALT];
fact[14] = OPS.SWAP;
print(run(fact) + "\n");
print(run([OPS.PUSH, 2, OPS.PUSH, 3, OPS.ADD, OPS.PUSH, 4, OPS.MUL, OPS.PRINT, OPS.HALT]) + "\n");
try { run([OPS.PUSH, 1, 77]); } catch (e) { print(e + "\n"); }
try { run([OPS.ADD]); } catch (e) { print(e + "\n"); }
// tokenizer + RPN via shunting yard
function tokens(s) { local r = [], i = 0; while (i < s.len()) { local c = s[i]; if (c == ' ') { i++; continue; } if (c >= '0' && c <= '9') { local n = 0; while (i < s.len() && s[i] >= '0' && s[i] <= '9') n = n * 10 + s[i++] - '0'; r.push(n); } else { r.push(c.tochar()); i++; } } return r; }
local prec = { ["+"] = 1, ["-"] = 1, ["*"] = 2, ["/"] = 2, ["^"] = 3 };
function rpn(toks) { local out = [], ops = []; foreach (t in toks) { if (typeof t == "integer") out.push(t); else if (t == "(") ops.push(t); else if (t == ")") { while (ops.top() != "(") out.push(ops.pop()); ops.pop(); } else { while (ops.len() && ops.top() != "(" && (prec[ops.top()] > prec[t] || (prec[ops.top()] == prec[t] && t != "^"))) out.push(ops.pop()); ops.push(t); } } while (ops.len()) out.push(ops.pop()); return out; }
function evalrpn(r) { local st = []; foreach (t in r) { if (typeof t == "integer") { st.push(t); continue; } local b = st.pop(), a = st.pop(); switch (t) { case "+": st.push(a + b); break; case "-": st.push(a - b); break; case "*": st.push(a * b); break; case "/": st.push(a / b); break; case "^": { local p = 1; for (local i = 0; i < b; i++) p *= a; st.push(p); } break; } } return st[0]; }
foreach (e in ["3 + 4 * 2 / ( 1 - 5 ) ^ 2 ^ 3", "2 ^ 10 - 24", "((1+2)*(3+4))", "100 / 7 * 7 + 100 % 7"]) { try { local r = rpn(tokens(e)); local s = ""; foreach (t in r) s += t + " "; print(s + "= " + evalrpn(r) + "\n"); } catch (x) { print(e + " error " + x + "\n"); } }
