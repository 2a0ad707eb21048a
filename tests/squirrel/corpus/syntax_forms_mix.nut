local ns = {};
ns.Inner <- class { v = 1; };
class ns.Sub extends ns.Inner { w = 2; }
print(ns.Sub().v + ns.Sub().w + "\n");
::gns <- ns; function gns::helper(x) { return x * 2; }
print(ns.helper(21) + "\n");
class Foo { function bar() { return "bar"; } }
function Foo::baz() { return "baz+" + bar(); }
print(Foo().baz() + "\n");
local function lf(n) { return n <= 0 ? "lf-done" : "lf" + n; }
print(lf(3) + " " + lf.getinfos().name + "\n");
local anon = function() {}; print(anon.getinfos().name + "\n");
local tt = { function m1() { return "m1"; }, m2 = @() "m2", "quoted key": 5, ["computed" + 1] = 6 };
print(tt.m1() + tt.m2() + tt["quoted key"] + tt.computed1 + "\n");
local arr = [1, 2, 3,]; print(arr.len() + "\n");
local tbl2 = { a = 1, b = 2, }; print(tbl2.len() + "\n");
local json = { "name": "x", "list": [1, 2], "nested": { "k": true } }; print(json.name + json.list[1] + json.nested.k + "\n");
::gvar <- 10; function readg() { local gvar = 1; return gvar + ::gvar; } print(readg() + "\n");
gvar = 20; print(::gvar + "\n");
print(getroottable().gvar + " " + ("gvar" in getroottable()) + "\n");
delete ::gvar; print(("gvar" in getroottable()) + "\n");
local s = @"multi
line ""verbatim""
end"; print(s + "\n");
/* block
   comment */ # hash comment
print("after comments\n"); // trailing
local x = 1; { local x = 2; print(x + "\n"); } print(x + "\n");
if (x == 1) print("one\n"); else if (x == 2) print("two\n"); else print("other\n");
local ch = 'A'; print(ch + " " + ch.tochar() + " " + '\x41' + " " + '\'' + "\n");
local cls = class extends Foo { function bar() { return "overridden"; } }; print(cls().baz() + "\n");
function va(...) { local s = ""; foreach (i, v in vargv) s += i + "=" + v + ";"; return s + vargv.len(); } print(va() + " " + va("a", "b") + "\n");
local r = va.call(null, 1, 2, 3); print(r + "\n");
local t3 = {}; t3.f <- function() { return this == t3; }; print(t3.f() + "\n");
print(0 ? "t" : 1 ? "a" : "b"); print("\n");
const C1 = 5; const C2 = "str"; print(C1 * 2 + C2 + "\n");
enum Single { Only } print(Single.Only + "\n");
local lam2 = @(a) @(b) a + b; print(lam2(1)(2) + "\n");
