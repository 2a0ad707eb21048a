// base64, hex and bit tricks
local B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
function b64enc(s) { local out = "", i = 0; while (i < s.len()) { local b0 = s[i] & 255, b1 = i + 1 < s.len() ? s[i + 1] & 255 : -1, b2 = i + 2 < s.len() ? s[i + 2] & 255 : -1; out += B64[b0 >> 2].tochar(); out += B64[((b0 & 3) << 4) | (b1 < 0 ? 0 : b1 >> 4)].tochar(); out += b1 < 0 ? "=" : B64[((b1 & 15) << 2) | (b2 < 0 ? 0 : b2 >> 6)].tochar(); out += b2 < 0 ? "=" : B64[b2 & 63].tochar(); i += 3; } return out; }
function b64dec(s) { local map = {}; foreach (i, c in B64) map[c] <- i; local out = "", buf = 0, bits = 0; foreach (c in s) { if (c == '=') break; buf = (buf << 6) | map[c]; bits += 6; if (bits >= 8) { bits -= 8; out += ((buf >> bits) & 255).tochar(); } } return out; }
foreach (s in ["", "f", "fo", "foo", "foob", "fooba", "foobar", "Hello, World!", "\xff\xfe\x00\x01"]) { local e = b64enc(s); local d = b64dec(e); print("[" + e + "] " + (d == s) + " " + d.len() + "\n"); }
function popcount(x) { local c = 0; while (x) { x = x & (x - 1); c++; } return c; }
function bitrev(x) { local r = 0; for (local i = 0; i < 32; i++) { r = (r << 1) | (x & 1); x = x >>> 1; } return r; }
foreach (v in [0, 1, 255, -1, 0x55555555, 0x80000000, 12345]) print(v + ": pop " + popcount(v) + " rev " + bitrev(v) + " gray " + (v ^ (v >>> 1)) + " lowbit " + (v & -v) + "\n");
function isPow2(x) { return x > 0 && (x & (x - 1)) == 0; } local p2 = []; for (local i = -2; i < 70; i++) if (isPow2(i)) p2.push(i); foreach (v in p2) print(v + " "); print("\n");
local x = 0xDEADBEEF; print(((x >>> 16) & 0xffff) + " " + (x & 0xffff) + " " + ((x << 16) | (x >>> 16)) + " " + (((x & 0xff) << 24) | ((x & 0xff00) << 8) | ((x >>> 8) & 0xff00) | (x >>> 24)) + "\n");
