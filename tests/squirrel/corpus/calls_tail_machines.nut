// State machines and loops written as tail calls: a million steps run in a
// stack of constant depth; the frames a probe sees show which returns
// replaced their caller.
function depth() { local n = 0; while (getstackinfos(n + 1)) n++; return n; }
function countdown(n, acc) { if (n == 0) return [acc, depth()]; return countdown(n - 1, acc + (n & 3)); }
print("countdown " + countdown(1000000, 0)[0] + "\n");
local start = countdown(0, 0)[1];
print("depth at the end the same as at the start: " + (countdown(50000, 0)[1] == start) + "\n");

// a tokenizer as mutually tail-calling states
local text = "";
for (local i = 0; i < 400; i++) text += "ab12 c3, 45 de ";
local tokens = [];
function sWord(i, start) {
  if (i < text.len() && text[i] >= 'a' && text[i] <= 'z') return sWord(i + 1, start);
  tokens.push("w:" + text.slice(start, i));
  return sStart(i);
}
function sNum(i, start) {
  if (i < text.len() && text[i] >= '0' && text[i] <= '9') return sNum(i + 1, start);
  tokens.push("n:" + text.slice(start, i));
  return sStart(i);
}
function sStart(i) {
  if (i >= text.len()) return tokens.len();
  local c = text[i];
  if (c >= 'a' && c <= 'z') return sWord(i, i);
  if (c >= '0' && c <= '9') return sNum(i, i);
  return sStart(i + 1);
}
print("tokens " + sStart(0) + " " + tokens[0] + " " + tokens[1] + " " + tokens.top() + "\n");

// a trampoline against direct tail calls
function evenT(n) { return n == 0 ? true : @() oddT(n - 1); }
function oddT(n) { return n == 0 ? false : @() evenT(n - 1); }
function trampoline(f) { while (typeof f == "function") f = f(); return f; }
print("trampoline " + trampoline(@() evenT(100001)) + "\n");
function evenD(n) { if (n == 0) return true; return oddD(n - 1); }
function oddD(n) { if (n == 0) return false; return evenD(n - 1); }
print("direct " + evenD(300000) + " " + oddD(300001) + "\n");

// which returns are tail calls: the probe lists the functions above it
function probe() {
  local s = [], i = 2;
  while (true) { local si = getstackinfos(i); if (!si) break; s.push(si.func); i++; }
  return s.len() > 3 ? s.slice(0, 3) : s;
}
function viaReturn() { return probe(); }
function viaLocal() { local r = probe(); return r; }
function viaTry() { try { return probe(); } catch (e) { return null; } }
function viaMethod() { return {m = probe}.m(); }
function viaLocalFn() { local f = probe; return f(); }
function gen() { yield 0; return probe(); }
class Maker { got = null; constructor() { got = probe(); return probe(); } }
foreach (name in ["viaLocal", "viaLocalFn", "viaMethod", "viaReturn", "viaTry"]) {
  local r = getroottable()[name]();
  print(name + ": " + r.reduce(@(a, b) a + " " + b) + "\n");
}
local g = gen();
resume g;
print("generator: " + (resume g).reduce(@(a, b) a + " " + b) + " " + g.getstatus() + "\n");
print("constructor: " + Maker().got.reduce(@(a, b) a + " " + b) + "\n");
print("chunk: " + compilestring("return probe();", "chunk")().reduce(@(a, b) a + " " + b) + "\n");
