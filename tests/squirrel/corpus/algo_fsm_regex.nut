// a traffic light FSM and a regex-like matcher
local transitions = { red = { next = "green", wait = 3 }, green = { next = "yellow", wait = 2 }, yellow = { next = "red", wait = 1 } };
local state = "red", t = 0, trace = "";
for (local tick = 0; tick < 20; tick++) { t++; if (t >= transitions[state].wait) { state = transitions[state].next; t = 0; trace += state[0].tochar(); } else trace += "."; }
print(trace + "\n");
function matchHere(re, ri, text, ti) { if (ri == re.len()) return true; if (ri + 1 < re.len() && re[ri + 1] == '*') return matchStar(re[ri], re, ri + 2, text, ti); if (re[ri] == '$' && ri + 1 == re.len()) return ti == text.len(); if (ti < text.len() && (re[ri] == '.' || re[ri] == text[ti])) return matchHere(re, ri + 1, text, ti + 1); return false; }
function matchStar(c, re, ri, text, ti) { do { if (matchHere(re, ri, text, ti)) return true; } while (ti < text.len() && (text[ti++] == c || c == '.')); return false; }
function match(re, text) { if (re.len() && re[0] == '^') return matchHere(re, 1, text, 0); local ti = 0; do { if (matchHere(re, 0, text, ti)) return true; } while (ti++ < text.len()); return false; }
foreach (p in [["a*b", "aaab"], ["^ab", "cab"], ["b$", "ab"], ["a.c", "abc"], ["x*", ""], ["^$", ""], ["colou*r", "color"], ["^a.*z$", "abcz"], ["^a.*z$", "abcy"]]) print(p[0] + "~" + p[1] + "=" + match(p[0], p[1]) + " ");
print("\n");
local Lexer = class { static KW = { ["if"] = 1, ["else"] = 1, ["while"] = 1 }; function lex(s) { local out = [], i = 0; while (i < s.len()) { local c = s[i]; if (c == ' ' || c == '\n' || c == '\t') { i++; continue; } local st = i; if ((c >= 'a' && c <= 'z') || c == '_') { while (i < s.len() && ((s[i] >= 'a' && s[i] <= 'z') || s[i] == '_' || (s[i] >= '0' && s[i] <= '9'))) i++; local w = s.slice(st, i); out.push((w in KW ? "KW:" : "ID:") + w); } else if (c >= '0' && c <= '9') { while (i < s.len() && s[i] >= '0' && s[i] <= '9') i++; out.push("NUM:" + s.slice(st, i)); } else if (c == '"') { i++; while (i < s.len() && s[i] != '"') i++; i++; out.push("STR:" + s.slice(st + 1, i - 1)); } else { out.push("OP:" + c.tochar()); i++; } } return out; } };
local toks = Lexer().lex("if (x1 > 10) { print(\"big\"); } else while_ = x_2 * 3;");
foreach (t in toks) print(t + " "); print("\n");
