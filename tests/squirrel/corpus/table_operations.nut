local t = { a = 1, b = "two", c = [3], d = { e = 5 } };
t.f <- 6; t["g"] <- 7; t[8] <- "eight"; t[1.5] <- "float"; t[true] <- "bool";
print(t.len() + " " + ("a" in t) + " " + ("z" in t) + " " + (8 in t) + " " + (1.5 in t) + " " + t[true] + "\n");
local removed = delete t.a; print(removed + " " + t.len() + " " + ("a" in t) + "\n");
print(t.rawget("b") + " " + t.rawin("c") + " " + t.rawdelete("f") + " " + t.len() + "\n");
try { t.zz = 1; } catch (e) { print(e + "\n"); }
try { delete t.zz; } catch (e) { print(e + "\n"); }
local c = clone t; c.d.e = 99; c.b = "changed"; print(t.d.e + " " + t.b + " " + c.b + "\n");
local keys = []; foreach (k, v in t) keys.push(typeof k + ":" + k); keys.sort(); foreach (k in keys) print(k + " "); print("\n");
local big = {}; for (local i = 0; i < 1000; i++) big[i] <- i * i; local sum = 0; foreach (k, v in big) sum += v; print(big.len() + " " + sum + "\n");
for (local i = 0; i < 1000; i += 2) delete big[i]; print(big.len() + " " + big[999] + "\n");
local strkeys = {}; for (local i = 0; i < 300; i++) strkeys["k" + i] <- i; local s2 = 0; foreach (k, v in strkeys) if (k.len() == 3) s2 += v; print(s2 + "\n");
local d = { name = "base" }; local obj = {}.setdelegate(d); print(obj.name + " " + (obj.getdelegate() == d) + " " + ("name" in obj) + " " + obj.rawin("name") + "\n");
t.clear(); print(t.len() + "\n");
local nested = { x = { y = { z = "deep" } } }; print(nested.x.y.z + " " + nested["x"]["y"]["z"] + "\n");
local counts = {}; foreach (w in ["a", "b", "a", "c", "b", "a"]) counts[w] <- (w in counts ? counts[w] : 0) + 1; print(counts.a + " " + counts.b + " " + counts.c + "\n");
local tk = { [1] = "one", [-1] = "minus", ["sp ace"] = 3, [0.5] = "half" }; print(tk[1] + tk[-1] + tk["sp ace"] + tk[0.5] + "\n");
local m = {}; m[m] <- "self"; print(m[m] + "\n");
print(typeof t.getdelegate() + "\n");
local fnt = { val = 10, get = function() { return this.val; } }; print(fnt.get() + "\n");
local mapped = {a=1,b=2}.map(@(v) v * 10); print(mapped.a + mapped.b + "\n");
