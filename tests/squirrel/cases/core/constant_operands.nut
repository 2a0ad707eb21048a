// Operators with an integer constant on the right, on every kind of left
// operand: the result (or error) is the one the same operator gives with the
// constant in a variable.
class V {
    n = 0;
    constructor(x) { n = x; }
    function _add(o) { return "add " + o; }
    function _sub(o) { return "sub " + o; }
    function _mul(o) { return "mul " + o; }
    function _div(o) { return "div " + o; }
    function _modulo(o) { return "mod " + o; }
    function _cmp(o) { return n <=> o; }
}
local lefts = [7, -7, 0, 2.5, -0.0, "s", null, true, V(3), [1], 0x7FFFFFFF, -2147483647];
local ops = [
    ["+ 3", @(x) x + 3, @(x, k) x + k], ["- 3", @(x) x - 3, @(x, k) x - k],
    ["* -2", @(x) x * -2, @(x, k) x * k], ["/ 2", @(x) x / 2, @(x, k) x / k],
    ["/ 0", @(x) x / 0, @(x, k) x / k], ["/ -1", @(x) x / -1, @(x, k) x / k],
    ["% 3", @(x) x % 3, @(x, k) x % k], ["% -1", @(x) x % -1, @(x, k) x % k],
    ["& 6", @(x) x & 6, @(x, k) x & k],
    ["| 8", @(x) x | 8, @(x, k) x | k], ["^ -1", @(x) x ^ -1, @(x, k) x ^ k],
    ["<< 33", @(x) x << 33, @(x, k) x << k], [">> 1", @(x) x >> 1, @(x, k) x >> k],
    [">>> 1", @(x) x >>> 1, @(x, k) x >>> k], ["== 7", @(x) x == 7, @(x, k) x == k],
    ["!= 0", @(x) x != 0, @(x, k) x != k], ["< 3", @(x) x < 3, @(x, k) x < k],
    ["<= 3", @(x) x <= 3, @(x, k) x <= k], ["> 3", @(x) x > 3, @(x, k) x > k],
    [">= 3", @(x) x >= 3, @(x, k) x >= k],
];
local consts = { ["+ 3"] = 3, ["- 3"] = 3, ["* -2"] = -2, ["/ 2"] = 2, ["/ 0"] = 0, ["/ -1"] = -1,
    ["% 3"] = 3, ["% -1"] = -1, ["& 6"] = 6, ["| 8"] = 8, ["^ -1"] = -1, ["<< 33"] = 33,
    [">> 1"] = 1, [">>> 1"] = 1, ["== 7"] = 7, ["!= 0"] = 0, ["< 3"] = 3, ["<= 3"] = 3, ["> 3"] = 3,
    [">= 3"] = 3 };
function run(f, x, k = null) {
    try { return "" + (k == null ? f(x) : f(x, k)); }
    catch (e) { return "E " + e; }
}
foreach (op in ops) {
    local line = op[0] + ":";
    foreach (x in lefts) {
        // (the reference answers % on a value without arithmetic with no error)
        if (op[0][0] == '%' && typeof x != "integer" && typeof x != "float" && typeof x != "instance") continue;
        local a = run(op[1], x), b = run(op[2], x, consts[op[0]]);
        if (typeof x == "instance" && a.find("E ") == null) a = a.slice(0, a.len() < 6 ? a.len() : 6);
        if (typeof x == "instance" && b.find("E ") == null) b = b.slice(0, b.len() < 6 ? b.len() : 6);
        line += " " + (a == b ? a : a + "<>" + b);
    }
    print(line + "\n");
}
// compound assignments and steps
local s = "x", f = 1.5, i = 10;
s += 1; f -= 1; i *= 3; i %= 7; i -= -4; i /= 2;
print(s + " " + f + " " + i + "\n");
local j = 5;
j++;
for (local k = 0; k < 3; k++) j += 2;
print(j + "\n");
// a constant after a jump target keeps its own instruction
local c = true;
print((1 + (c ? 2 : 3) * 2) + " " + (c ? 4 : 5) % 3 + "\n");
// expect: + 3: 10 -4 3 5.5 3 s3 E arith op + on between 'null' and 'integer' E arith op + on between 'bool' and 'integer' add 3 E arith op + on between 'array' and 'integer' -2147483646 -2147483644
// expect: - 3: 4 -10 -3 -0.5 -3 E arith op - on between 'string' and 'integer' E arith op - on between 'null' and 'integer' E arith op - on between 'bool' and 'integer' sub 3 E arith op - on between 'array' and 'integer' 2147483644 2147483646
// expect: * -2: -14 14 0 -5 0 E arith op * on between 'string' and 'integer' E arith op * on between 'null' and 'integer' E arith op * on between 'bool' and 'integer' mul -2 E arith op * on between 'array' and 'integer' 2 -2
// expect: / 2: 3 -3 0 1.25 -0 E arith op / on between 'string' and 'integer' E arith op / on between 'null' and 'integer' E arith op / on between 'bool' and 'integer' div 2 E arith op / on between 'array' and 'integer' 1073741823 -1073741823
// expect: / 0: E division by zero E division by zero E division by zero inf -nan E arith op / on between 'string' and 'integer' E arith op / on between 'null' and 'integer' E arith op / on between 'bool' and 'integer' div 0 E arith op / on between 'array' and 'integer' E division by zero E division by zero
// expect: / -1: -7 7 0 -2.5 0 E arith op / on between 'string' and 'integer' E arith op / on between 'null' and 'integer' E arith op / on between 'bool' and 'integer' div -1 E arith op / on between 'array' and 'integer' -2147483647 2147483647
// expect: % 3: 1 -1 0 2.5 -0 mod 3 1 -1
// expect: % -1: 0 0 0 0.5 -0 mod -1 0 0
// expect: & 6: 6 0 0 E bitwise op between 'float' and 'integer' E bitwise op between 'float' and 'integer' E bitwise op between 'string' and 'integer' E bitwise op between 'null' and 'integer' E bitwise op between 'bool' and 'integer' E bitwise op between 'instance' and 'integer' E bitwise op between 'array' and 'integer' 6 0
// expect: | 8: 15 -7 8 E bitwise op between 'float' and 'integer' E bitwise op between 'float' and 'integer' E bitwise op between 'string' and 'integer' E bitwise op between 'null' and 'integer' E bitwise op between 'bool' and 'integer' E bitwise op between 'instance' and 'integer' E bitwise op between 'array' and 'integer' 2147483647 -2147483639
// expect: ^ -1: -8 6 -1 E bitwise op between 'float' and 'integer' E bitwise op between 'float' and 'integer' E bitwise op between 'string' and 'integer' E bitwise op between 'null' and 'integer' E bitwise op between 'bool' and 'integer' E bitwise op between 'instance' and 'integer' E bitwise op between 'array' and 'integer' -2147483648 2147483646
// expect: << 33: 14 -14 0 E bitwise op between 'float' and 'integer' E bitwise op between 'float' and 'integer' E bitwise op between 'string' and 'integer' E bitwise op between 'null' and 'integer' E bitwise op between 'bool' and 'integer' E bitwise op between 'instance' and 'integer' E bitwise op between 'array' and 'integer' -2 2
// expect: >> 1: 3 -4 0 E bitwise op between 'float' and 'integer' E bitwise op between 'float' and 'integer' E bitwise op between 'string' and 'integer' E bitwise op between 'null' and 'integer' E bitwise op between 'bool' and 'integer' E bitwise op between 'instance' and 'integer' E bitwise op between 'array' and 'integer' 1073741823 -1073741824
// expect: >>> 1: 3 2147483644 0 E bitwise op between 'float' and 'integer' E bitwise op between 'float' and 'integer' E bitwise op between 'string' and 'integer' E bitwise op between 'null' and 'integer' E bitwise op between 'bool' and 'integer' E bitwise op between 'instance' and 'integer' E bitwise op between 'array' and 'integer' 1073741823 1073741824
// expect: == 7: true false false false false false false false false false false false
// expect: != 0: true true false true false true true true true true true true
// expect: < 3: false true true true true E comparison between 's' and '3' true E comparison between 'bool' and '3' E comparison between 'instance' and '3' E comparison between 'array' and '3' false true
// expect: <= 3: false true true true true E comparison between 's' and '3' true E comparison between 'bool' and '3' E comparison between 'instance' and '3' E comparison between 'array' and '3' false true
// expect: > 3: true false false false false E comparison between 's' and '3' false E comparison between 'bool' and '3' E comparison between 'instance' and '3' E comparison between 'array' and '3' true false
// expect: >= 3: true false false false false E comparison between 's' and '3' false E comparison between 'bool' and '3' E comparison between 'instance' and '3' E comparison between 'array' and '3' true false
// expect: x1 0.5 3
// expect: 12
// expect: 5 1
