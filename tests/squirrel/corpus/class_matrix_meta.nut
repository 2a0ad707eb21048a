class Matrix {
  r = 0; c = 0; d = null;
  constructor(r, c, fill = 0.0) { this.r = r; this.c = c; d = array(r * c, fill); }
  function _get(k) { if (typeof k == "integer") return d[k]; throw null; }
  function _set(k, v) { if (typeof k == "integer") { d[k] = v; return v; } throw null; }
  function at(i, j) { return d[i * c + j]; }
  function put(i, j, v) { d[i * c + j] = v; }
  function _mul(o) { local m = Matrix(r, o.c); for (local i = 0; i < r; i++) for (local j = 0; j < o.c; j++) { local s = 0.0; for (local k = 0; k < c; k++) s += at(i, k) * o.at(k, j); m.put(i, j, s); } return m; }
  function _add(o) { local m = Matrix(r, c); foreach (i, v in d) m.d[i] = v + o.d[i]; return m; }
  function _tostring() { local s = ""; for (local i = 0; i < r; i++) { for (local j = 0; j < c; j++) s += (j ? " " : "") + at(i, j); s += "\n"; } return s; }
  function _cloned(o) { d = clone o.d; }
  function _nexti(prev) { local n = prev == null ? 0 : prev + 1; return n < d.len() ? n : null; }
  static function identity(n) { local m = Matrix(n, n); for (local i = 0; i < n; i++) m.put(i, i, 1.0); return m; }
}
local a = Matrix(2, 3); for (local i = 0; i < 6; i++) a[i] = i + 0.5;
local b = Matrix(3, 2); for (local i = 0; i < 6; i++) b[i] = (i - 2) * 1.25;
print(a); print(b); print(a * b); print(Matrix.identity(3));
local c = clone a; c[0] = 100; print(a[0] + " " + c[0] + "\n");
foreach (k, v in a) print(k + "=" + v + " "); print("\n");
print((a + a).tostring());
class Inv { m = null; constructor() { m = [[4.0, 7.0], [2.0, 6.0]]; } function det() { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; } function inv() { local d = det(); return [[m[1][1] / d, -m[0][1] / d], [-m[1][0] / d, m[0][0] / d]]; } }
local iv = Inv().inv(); foreach (row in iv) print(row[0] + " " + row[1] + "\n");
// gaussian elimination
function fabs_(x) { return x < 0 ? -x : x; }
local A = [[2.0, 1.0, -1.0, 8.0], [-3.0, -1.0, 2.0, -11.0], [-2.0, 1.0, 2.0, -3.0]];
for (local i = 0; i < 3; i++) { local p = i; for (local k = i + 1; k < 3; k++) if (fabs_(A[k][i]) > fabs_(A[p][i])) p = k; local t = A[i]; A[i] = A[p]; A[p] = t; for (local k = i + 1; k < 3; k++) { local f = A[k][i] / A[i][i]; for (local j = i; j < 4; j++) A[k][j] -= f * A[i][j]; } }
function fabs_(x) { return x < 0 ? -x : x; }
local xs = array(3, 0.0); for (local i = 2; i >= 0; i--) { local s = A[i][3]; for (local j = i + 1; j < 3; j++) s -= A[i][j] * xs[j]; xs[i] = s / A[i][i]; } print(xs[0] + " " + xs[1] + " " + xs[2] + "\n");
