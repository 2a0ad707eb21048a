// Method calls and field access on class instances.
class Counter {
    value = 0;
    step = 1;
    constructor(s) { step = s; }
    function add() { value += step; return this; }
    function get() { return value; }
}
local c = Counter(3);
local d = Counter(5);
for (local i = 0; i < 500000; i++) { c.add(); d.add(); }
local objs = [];
for (local i = 0; i < 100000; i++) objs.push(Counter(i));
local total = 0;
foreach (o in objs) total += o.add().get();
return c.get() + d.get() + total;
