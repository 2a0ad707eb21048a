local t = { v = 1 }; local w = t.weakref(); print(typeof w + " " + w.ref().v + " " + (w.ref() == t) + "\n");
local i = (5).weakref(); print(typeof i + " " + i + "\n");
local s = "str".weakref(); print(typeof s + " " + s.ref() + "\n");
local n = null; local fw = (1.5).weakref(); print(fw + " " + typeof (true).weakref() + "\n");
local arr = [1]; local aw = arr.weakref(); arr.push(2); print(aw.ref().len() + "\n");
local holder = { r = t.weakref() }; print(typeof holder.r + " " + holder.r.v + "\n"); try { holder.r.ref(); } catch (e) { print(e + "\n"); }
local c = class { x = 3 }; local cw = c.weakref(); print(cw.ref()().x + "\n");
local fn = function() { return 7; }; local fnw = fn.weakref(); print(fnw.ref()() + "\n");
local ww = w.weakref(); print(typeof ww + "\n");
local tbl = {}; tbl.k <- t.weakref(); print(typeof tbl.k + " " + typeof tbl.rawget("k") + "\n");
local ar2 = [t.weakref()]; print(typeof ar2[0] + "\n");
