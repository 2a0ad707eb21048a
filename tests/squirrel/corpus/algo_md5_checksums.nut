// MD5, adler32 and crc16 in 32-bit integer arithmetic
local S = [7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21];
local K = [0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391];
function rotl(x, c) { return (x << c) | (x >>> (32 - c)); }
function hex8le(x) { local h = "0123456789abcdef", s = ""; for (local i = 0; i < 4; i++) { local b = (x >> (i * 8)) & 255; s += h[b >> 4].tochar() + h[b & 15].tochar(); } return s; }
function md5(msg) {
  local bytes = []; foreach (c in msg) bytes.push(c & 255);
  local bitlen = bytes.len() * 8; bytes.push(0x80); while (bytes.len() % 64 != 56) bytes.push(0);
  for (local i = 0; i < 8; i++) bytes.push(i < 4 ? (bitlen >>> (8 * i)) & 255 : 0);
  local a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
  for (local off = 0; off < bytes.len(); off += 64) {
    local M = []; for (local i = 0; i < 16; i++) M.push(bytes[off + i * 4] | (bytes[off + i * 4 + 1] << 8) | (bytes[off + i * 4 + 2] << 16) | (bytes[off + i * 4 + 3] << 24));
    local A = a0, B = b0, C = c0, D = d0;
    for (local i = 0; i < 64; i++) {
      local F, g;
      if (i < 16) { F = (B & C) | (~B & D); g = i; } else if (i < 32) { F = (D & B) | (~D & C); g = (5 * i + 1) % 16; } else if (i < 48) { F = B ^ C ^ D; g = (3 * i + 5) % 16; } else { F = C ^ (B | ~D); g = (7 * i) % 16; }
      F = F + A + K[i] + M[g]; A = D; D = C; C = B; B = B + rotl(F, S[i]);
    }
    a0 += A; b0 += B; c0 += C; d0 += D;
  }
  return hex8le(a0) + hex8le(b0) + hex8le(c0) + hex8le(d0);
}
foreach (m in ["", "a", "abc", "message digest", "The quick brown fox jumps over the lazy dog", "12345678901234567890123456789012345678901234567890123456789012345678901234567890"]) print(md5(m) + "\n");
function adler32(s) { local a = 1, b = 0; foreach (c in s) { a = (a + (c & 255)) % 65521; b = (b + a) % 65521; } return (b << 16) | a; }
function crc16(s) { local crc = 0xffff; foreach (c in s) { crc = crc ^ ((c & 255) << 8); for (local i = 0; i < 8; i++) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xffff : (crc << 1) & 0xffff; } return crc; }
foreach (m in ["Wikipedia", "123456789", ""]) print(adler32(m) + " " + crc16(m) + "\n");
