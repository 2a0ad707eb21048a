class Shape { name = "shape"; static count = [0]; constructor(n = "anon") { name = n; count[0]++; } function area() { return 0; } function _tostring() { return name + "(" + area() + ")"; } function _cmp(o) { return area() <=> o.area(); } }
class Rect extends Shape { w = 0; h = 0; constructor(w, h, n = "rect") { base.constructor(n); this.w = w; this.h = h; } function area() { return w * h; } }
class Square extends Rect { constructor(s) { base.constructor(s, s, "square"); } function area() { return base.area() + 0; } }
class Circle extends Shape { r = 0.0; constructor(r) { Shape.constructor.call(this, "circle"); this.r = r; } function area() { return 3.0 * r * r; } }
local shapes = [Rect(2, 3), Square(4), Circle(1.5), Shape(), Rect(1, 1, "unit")];
foreach (s in shapes) print(s + " " + (s instanceof Rect) + " " + (s instanceof Shape) + " " + (s.getclass() == Square) + "\n");
shapes.sort(); foreach (s in shapes) print(s.tostring() + " "); print("\n");
print(Shape.count[0] + "\n");
print((shapes[0] < shapes[1]) + " " + (shapes[2] >= shapes[2]) + "\n");
print(typeof Square + " " + typeof shapes[0] + " " + (Square.getbase() == Rect) + " " + (Shape.getbase() == null) + "\n");
class Vec { x = 0; y = 0; constructor(x, y) { this.x = x; this.y = y; } function _add(o) { return Vec(x + o.x, y + o.y); } function _sub(o) { return Vec(x - o.x, y - o.y); } function _mul(k) { return typeof k == "instance" ? x * k.x + y * k.y : Vec(x * k, y * k); } function _div(k) { return Vec(x / k, y / k); } function _modulo(k) { return Vec(x % k, y % k); } function _unm() { return Vec(-x, -y); } function _tostring() { return "<" + x + "," + y + ">"; } function _typeof() { return "vec"; } }
local a = Vec(3, 4), b = Vec(1, -2);
print((a + b) + " " + (a - b) + " " + (a * 2) + " " + (a * b) + " " + (a / 2) + " " + (a % 2) + " " + (-a) + " " + typeof a + "\n");
a += b; print(a + "\n"); a *= 3; print(a + "\n");
