// Method calls and field access on class instances with inheritance.
class Shape {
    name = null;
    scale = 1;
    constructor(n) { name = n; }
    function area() { return 0; }
    function scaled() { return area() * scale; }
    function setScale(s) { scale = s; return this; }
}
class Rect extends Shape {
    w = 0; h = 0;
    constructor(a, b) { base.constructor("rect"); w = a; h = b; }
    function area() { return w * h; }
}
class Square extends Rect {
    constructor(a) { base.constructor(a, a); }
    function area() { return base.area() + 1; }
}
local shapes = [];
for (local i = 0; i < 50000; i++) shapes.push(i % 2 ? Rect(i & 15, 3) : Square(i & 7));
local total = 0;
for (local r = 0; r < 8; r++)
    foreach (s in shapes) total += s.setScale(r).scaled();
local q = Square(4);
for (local i = 0; i < 300000; i++) total += q.area() + q.w;
print(total + " " + (shapes[1] instanceof Shape) + "\n");
