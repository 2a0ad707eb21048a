// string compression (LZ77-ish) and decompression round trip
function compress(s) { local out = [], i = 0; while (i < s.len()) { local bestLen = 0, bestOff = 0; local start = i - 255 < 0 ? 0 : i - 255; for (local j = start; j < i; j++) { local l = 0; while (i + l < s.len() && s[j + l] == s[i + l] && l < 15) l++; if (l > bestLen) { bestLen = l; bestOff = i - j; } } if (bestLen >= 3) { out.push([bestOff, bestLen]); i += bestLen; } else { out.push(s[i].tochar()); i++; } } return out; }
function decompress(tokens) { local s = ""; foreach (t in tokens) { if (typeof t == "string") s += t; else { local st = s.len() - t[0]; for (local k = 0; k < t[1]; k++) s += s[st + k].tochar(); } } return s; }
foreach (txt in ["abcabcabcabcabc", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "no repeats here", "the rain in spain stays mainly in the plain", ""]) {
  local c = compress(txt), refs = 0; foreach (t in c) if (typeof t == "array") refs++;
  local d = decompress(c); print(txt.len() + " -> " + c.len() + " tokens, " + refs + " refs, ok " + (d == txt) + "\n");
}
