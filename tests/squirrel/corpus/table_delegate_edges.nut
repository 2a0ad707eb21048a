// table delegate walk with edge arguments
function t(name, f) { try { local r = f(); print(name + " -> " + (typeof r == "table" ? "table#" + r.len() : r) + "\n"); } catch (e) { print(name + " !! " + e + "\n"); } }
local tb = { a = 1, b = null };
t("len", @() tb.len()); t("rawget a", @() tb.rawget("a")); t("rawget b null", @() tb.rawget("b")); t("rawget missing", @() tb.rawget("zz"));
t("rawin b", @() tb.rawin("b")); t("in b", @() "b" in tb); t("rawset new", @() tb.rawset("c", 3)); t("rawset ret len", @() tb.len());
t("rawdelete", @() tb.rawdelete("c")); t("rawdelete missing", @() tb.rawdelete("nope")); t("delete missing", function() { delete tb.nope; });
t("getdelegate none", @() tb.getdelegate()); t("setdelegate ret", @() tb.setdelegate({ x = 9 }) == tb); t("via delegate", @() tb.x); t("rawget via", @() tb.rawget("x"));
t("keys sorted", function() { local k = []; foreach (kk, v in tb) k.push(kk); k.sort(); local s = ""; foreach (x in k) s += x; return s; });
t("clear", function() { local c = clone tb; c.clear(); return c.len() + " " + (c.getdelegate() != null); });
t("weakref", @() typeof tb.weakref());
t("tostring type", @() typeof tb.tostring());
t("null key set", function() { local x = {}; x[null] <- 1; return x.len(); });
t("null key get", function() { local x = {}; return x[null]; });
t("bool keys", function() { local x = { [true] = "t", [false] = "f" }; return x[true] + x[false] + x.len(); });
t("float int key", function() { local x = {}; x[1] <- "i"; x[1.5] <- "f"; return x.len() + x[1] + x[1.5]; });
t("table key", function() { local k = {}; local x = {}; x[k] <- 5; return x[k] + " " + (k in x) + " " + ({} in x); });
t("array key", function() { local k = [1]; local x = {}; x[k] <- "arr"; return x[k]; });
t("func key", function() { local x = {}; x[print] <- "p"; return x[print]; });
t("map", @() { a = 1, b = 2 }.map(@(v) v * 10).b);
t("filter", function() { local r = { a = 1, b = 2, c = 3 }.filter(@(k, v) v > 1); return r.len() + " " + ("a" in r); });
t("keys fn", function() { try { return { a = 1 }.keys().len(); } catch (e) { return "no keys(): " + e; } });
t("values fn", function() { try { return { a = 1 }.values().len(); } catch (e) { return "no values(): " + e; } });
