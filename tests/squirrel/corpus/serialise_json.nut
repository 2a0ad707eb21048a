// JSON-like serialiser with sorted keys and escapes
function esc(s) { local r = ""; foreach (c in s) { switch (c) { case '"': r += "\\\""; break; case '\\': r += "\\\\"; break; case '\n': r += "\\n"; break; case '\t': r += "\\t"; break; default: if (c < 32) r += "\\u00" + (c < 16 ? "0" : "") + c; else r += c.tochar(); } } return r; }
function ser(v, ind = "") {
  switch (typeof v) {
    case "null": return "null";
    case "bool": return v ? "true" : "false";
    case "integer": case "float": return "" + v;
    case "string": return "\"" + esc(v) + "\"";
    case "array": { if (v.len() == 0) return "[]"; local parts = []; foreach (x in v) parts.push(ind + "  " + ser(x, ind + "  ")); local s = "[\n"; foreach (i, p in parts) s += p + (i < parts.len() - 1 ? ",\n" : "\n"); return s + ind + "]"; }
    case "table": { local keys = []; foreach (k, _ in v) keys.push(k); keys.sort(); local s = "{"; foreach (i, k in keys) s += (i ? ", " : "") + ser(k) + ": " + ser(v[k], ind); return s + "}"; }
    default: return "<" + typeof v + ">";
  }
}
local doc = { name = "cart\t\"x\"", size = 0x1000000, ratio = 0.125, tags = ["a", "b\n", [], [1, [2, [3]]]], nested = { z = null, y = true, x = false, w = -1.5e-7 }, f = function() {} };
print(ser(doc) + "\n");
print(ser([1.0, 100000000.0, 1e30, -1e-30, 0.1 + 0.2, 1/3.0, 3.14159265]) + "\n");
