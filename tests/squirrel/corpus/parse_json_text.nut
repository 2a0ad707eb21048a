// JSON parser: text to values, with positions in its errors
class JsonParser {
  s = null; i = 0;
  constructor(text) { s = text; i = 0; }
  function fail(msg) { throw "json: " + msg + " at " + i; }
  function ws() { while (i < s.len() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\t' || s[i] == '\r')) i++; }
  function parse() { ws(); local v = value(); ws(); if (i != s.len()) fail("trailing data"); return v; }
  function value() {
    ws(); if (i >= s.len()) fail("unexpected end");
    local c = s[i];
    if (c == '{') return object(); if (c == '[') return arr(); if (c == '"') return str();
    if (c == 't') return lit("true", true); if (c == 'f') return lit("false", false); if (c == 'n') return lit("null", null);
    if (c == '-' || (c >= '0' && c <= '9')) return num();
    fail("unexpected '" + c.tochar() + "'");
  }
  function lit(word, v) { if (s.slice(i, i + word.len() > s.len() ? s.len() : i + word.len()) != word) fail("bad literal"); i += word.len(); return v; }
  function num() { local st = i; if (s[i] == '-') i++; while (i < s.len() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.' || s[i] == 'e' || s[i] == 'E' || s[i] == '+' || s[i] == '-')) i++; local t = s.slice(st, i); return (t.find(".") != null || t.find("e") != null || t.find("E") != null) ? t.tofloat() : t.tointeger(); }
  function str() { i++; local r = ""; while (true) { if (i >= s.len()) fail("unterminated string"); local c = s[i++]; if (c == '"') return r; if (c == '\\') { local e = s[i++]; switch (e) { case 'n': r += "\n"; break; case 't': r += "\t"; break; case '"': r += "\""; break; case '\\': r += "\\"; break; case 'u': { local h = s.slice(i, i + 4).tointeger(16); i += 4; r += (h < 128 ? h : 63).tochar(); } break; default: fail("bad escape"); } } else r += c.tochar(); } }
  function arr() { i++; local a = []; ws(); if (s[i] == ']') { i++; return a; } while (true) { a.push(value()); ws(); if (i >= s.len()) fail("unterminated array"); if (s[i] == ',') { i++; continue; } if (s[i] == ']') { i++; return a; } fail("expected , or ]"); } }
  function object() { i++; local o = {}; ws(); if (s[i] == '}') { i++; return o; } while (true) { ws(); if (s[i] != '"') fail("expected key"); local k = str(); ws(); if (s[i++] != ':') fail("expected :"); o[k] <- value(); ws(); if (s[i] == ',') { i++; continue; } if (s[i] == '}') { i++; return o; } fail("expected , or }"); } }
}
function dump(v) { switch (typeof v) { case "table": { local ks = []; foreach (k, _ in v) ks.push(k); ks.sort(); local r = "{"; foreach (n, k in ks) r += (n ? "," : "") + k + ":" + dump(v[k]); return r + "}"; } case "array": { local r = "["; foreach (n, x in v) r += (n ? "," : "") + dump(x); return r + "]"; } case "string": return "'" + v + "'"; case "null": return "null"; default: return "" + v; } }
foreach (t in ["{\"a\": 1, \"b\": [true, false, null], \"c\": {\"d\": \"e\\n\\u0041\"}}", "[1, -2, 3.5, 1e3, -0.25e-2, 0]", "\"just a string\"", "  42  ", "[]", "{}", "[1, 2,]", "{\"a\" 1}", "[1 2]", "tru", "\"open", "{\"k\": [1, {\"z\": []}]} extra", "-", "[\"\\x\"]"]) {
  try { print(dump(JsonParser(t).parse()) + "\n"); } catch (e) { print(e + "\n"); }
}
