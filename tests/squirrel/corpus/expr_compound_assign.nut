local a, b, c; a = b = c = 5; print(a + " " + b + " " + c + "\n");
local x = 1; local y = (x += 2); print(x + " " + y + "\n");
local t = { v = 1 }; local z = t.v = 7; print(z + " " + t.v + "\n");
local arr = [0, 0]; arr[1] = arr[0] = 3; print(arr[0] + arr[1] + "\n");
local n = 10; n -= n / 3; print(n + "\n");
local s = "x"; s += s += "y"; print(s + "\n");
local i = 0; local v = [10, 20, 30]; v[i++] = v[i++]; print(v[0] + " " + v[1] + " " + i + "\n");
local q = { a = { b = 1 } }; q.a.b += q.a.b *= 3; print(q.a.b + "\n");
local k = 5; k = k++ + k; print(k + "\n");
local m = 3; m *= m += 1; print(m + "\n");
local f = 1.5; f += 1; f *= 2; f -= 0.5; f /= 2; print(f + " " + typeof f + "\n");
local ii = 7; ii /= 2.0; print(ii + " " + typeof ii + "\n");
local st = "n"; st += 1; st += 1.5; st += true; st += null; print(st + "\n");
local cnt = {}; cnt.x <- 0; cnt.x++; cnt.x++; ++cnt.x; cnt.x--; print(cnt.x + "\n");
local ar2 = [1]; ar2[0]++; ++ar2[0]; print(ar2[0] + " " + (ar2[0]++) + " " + ar2[0] + "\n");
local fl = 0.5; fl++; print(fl + "\n");
try { local nn = null; nn++; } catch (e) { print(e + "\n"); }
try { local ss = "s"; ss++; } catch (e) { print(e + "\n"); }
try { local tt = {}; tt.missing++; } catch (e) { print(e + "\n"); }
try { local tt = {}; tt.missing += 1; } catch (e) { print(e + "\n"); }
try { local aa = []; aa[0] += 1; } catch (e) { print(e + "\n"); }
try { local bb = true; bb += 1; } catch (e) { print(e + "\n"); }
try { local xx = {}; xx += 1; } catch (e) { print(e + "\n"); }
try { ::undefinedglobal += 1; } catch (e) { print(e + "\n"); }
try { undefinedglobal2 = 1; } catch (e) { print(e + "\n"); }
class C { val = 1; static sv = 10; function bump() { val += sv; sv += 1; return val; } }
local c1 = C(); try { print(c1.bump() + "\n"); } catch (e) { print(e + "\n"); }
local big = 2147483647; big += 1; print(big + "\n"); big -= 1; print(big + "\n");
local sh = 1; sh = sh << 31; print(sh + " " + (sh >> 31) + " " + (sh >>> 31) + "\n");
