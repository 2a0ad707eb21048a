// simple inventory/business logic program
class Item { name = ""; price = 0.0; qty = 0; constructor(n, p, q = 1) { name = n; price = p; qty = q; } function total() { return price * qty; } function _tostring() { return name + " x" + qty + " @ " + price; } }
class Inventory {
  items = null; log = null;
  constructor() { items = {}; log = []; }
  function add(item) { if (item.name in items) { items[item.name].qty += item.qty; log.push("restock " + item.name); } else { items[item.name] <- item; log.push("new " + item.name); } return this; }
  function remove(name, q) { if (!(name in items)) throw "no such item: " + name; local it = items[name]; if (it.qty < q) throw format_err(name, it.qty, q); it.qty -= q; if (it.qty == 0) delete items[name]; log.push("sold " + q + " " + name); }
  function format_err(n, have, want) { return "insufficient " + n + ": have " + have + ", want " + want; }
  function value() { local v = 0.0; foreach (k, it in items) v += it.total(); return v; }
  function sorted() { local a = []; foreach (k, it in items) a.push(it); a.sort(@(x, y) x.name <=> y.name); return a; }
}
local inv = Inventory();
inv.add(Item("widget", 2.5, 10)).add(Item("gadget", 12.75, 3)).add(Item("doohickey", 0.1, 100)).add(Item("widget", 2.5, 5));
foreach (it in inv.sorted()) print(it + "\n");
print("value " + inv.value() + "\n");
try { inv.remove("gizmo", 1); } catch (e) { print(e + "\n"); }
try { inv.remove("gadget", 5); } catch (e) { print(e + "\n"); }
inv.remove("gadget", 3); inv.remove("widget", 15);
foreach (it in inv.sorted()) print(it + "\n");
print("value " + inv.value() + "\n");
foreach (l in inv.log) print(l + "; "); print("\n");
local prices = [19.99, 5.01, 100.0, 0.333, 1e6 / 3];
local total = 0.0; foreach (p in prices) total += p; print(total + " " + (total / prices.len()) + " " + (total * 100).tointeger() / 100.0 + "\n");
function round2(x) { local neg = x < 0; if (neg) x = -x; local c = (x * 100 + 0.5).tointeger(); local s = (c / 100) + "." + (c % 100 < 10 ? "0" : "") + (c % 100); return neg ? "-" + s : s; }
foreach (p in prices) print(round2(p) + " "); print(round2(-3.14159) + "\n");
