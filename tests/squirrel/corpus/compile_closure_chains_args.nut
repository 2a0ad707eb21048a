local big = "XX";
print(big.len() + " " + big.slice(79990) + "\n");
local f0 = function(a0) { return function(a1) { return function(a2) { return function(a3) { return function(a4) { return function(a5) { return function(a6) { return function(a7) { return function(a8) { return function(a9) { return function(a10) { return function(a11) { return a0 + a1 + a2 + a3 + a4 + a5 + a6 + a7 + a8 + a9 + a10 + a11; }; }; }; }; }; }; }; }; }; }; }; };
print(f0(0)(1)(2)(3)(4)(5)(6)(7)(8)(9)(10)(11) + "\n");
function sw(x) { switch (x) { case 1: local y = 10; return y; case 2: local z = 20; return z; default: local w = 30; return w; } }
print(sw(1) + " " + sw(2) + " " + sw(3) + "\n");
function shadowParam(p) { local p2 = p; { local p = "inner"; p2 += p; } return p + p2; }
print(shadowParam("x") + "\n");
local fns = []; local i = 0; while (i < 3) { local j = i; fns.push(function() { return j * 100 + i; }); i++; }
foreach (f in fns) print(f() + " "); print("\n");
local many = []; for (local k = 0; k < 300; k++) many.push(@() k); print(many[0]() + " " + many[299]() + "\n");
function manyArgs(p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27, p28, p29, p30, p31, p32, p33, p34, p35, p36, p37, p38, p39, p40, p41, p42, p43, p44, p45, p46, p47, p48, p49, p50, p51, p52, p53, p54, p55, p56, p57, p58, p59) { return p0 + p59 + p30; }
print(manyArgs(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59) + "\n");
local tbl = {}; for (local k = 0; k < 5000; k++) tbl["key" + k] <- k; local tot = 0; foreach (k, v in tbl) tot += v; print(tbl.len() + " " + tot + "\n");
for (local k = 0; k < 5000; k += 2) delete tbl["key" + k]; print(tbl.len() + " " + ("key1" in tbl) + ("key2" in tbl) + "\n");
