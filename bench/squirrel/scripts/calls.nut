// One million script function calls with a little arithmetic.
function step(a, b) { return (a + b * 3) & 0xFFFF; }
local x = 0;
for (local i = 0; i < 1000000; i++) x = step(x, i);
print((x) + "\n");
