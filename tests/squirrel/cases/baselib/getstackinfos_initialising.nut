// A local is not visible to getstackinfos while its own initialiser runs; a
// foreach without a key variable shows its index as @INDEX@.
function keys(t) { local ks = []; foreach (k, v in t) ks.push(k); ks.sort(); local s = ""; foreach (k in ks) s += k + " "; return s; }
local a = 1;
local i1 = getstackinfos(1);
print(keys(i1.locals) + "\n");
function h(x) { local q = x; local r = getstackinfos(1); local z = 2; return keys(r.locals); }
print(h(1) + "\n");
foreach (x in [1]) print(keys(getstackinfos(1).locals) + "\n");
foreach (i, x in [1]) print(keys(getstackinfos(1).locals) + "\n");
try { throw 1; } catch (e) print(keys(getstackinfos(1).locals) + "\n");
// expect: a this vargv 
// expect: q this x 
// expect: @INDEX@ a i1 this vargv x 
// expect: a i i1 this vargv x 
// expect: a e i1 this vargv 
