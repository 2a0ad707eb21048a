// unit conversion table driven by nested tables and closures
local units = {
  length = { unit = "m", m = 1.0, km = 1000.0, cm = 0.01, mm = 0.001, inch = 0.0254, ft = 0.3048, mile = 1609.344 },
  mass = { unit = "kg", kg = 1.0, g = 0.001, lb = 0.45359237, oz = 0.028349523 },
  temp = { unit = "C", C = [@(v) v, @(v) v], F = [@(v) (v - 32) * 5 / 9, @(v) v * 9 / 5 + 32], K = [@(v) v - 273.15, @(v) v + 273.15] }
};
function convert(v, from, to) {
  foreach (kind, tbl in units) {
    if (!(from in tbl) || !(to in tbl)) continue;
    local f = tbl[from], t = tbl[to];
    if (typeof f == "array") return t[1](f[0](v.tofloat()));
    return v * f / t;
  }
  throw "cannot convert " + from + " to " + to;
}
foreach (q in [[1, "km", "mile"], [5280, "ft", "mile"], [12, "inch", "cm"], [1, "lb", "g"], [16, "oz", "lb"], [100, "C", "F"], [-40, "F", "C"], [0, "K", "C"], [300, "K", "F"], [1, "kg", "km"], [3, "m", "m"]]) {
  try { print(q[0] + " " + q[1] + " = " + convert(q[0], q[1], q[2]) + " " + q[2] + "\n"); } catch (e) { print(e + "\n"); }
}
