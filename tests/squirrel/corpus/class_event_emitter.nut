// event system with listeners, priorities and removal during dispatch
class Emitter {
  handlers = null;
  constructor() { handlers = {}; }
  function on(ev, fn, prio = 0) { if (!(ev in handlers)) handlers[ev] <- []; handlers[ev].push({ fn = fn, prio = prio, id = handlers[ev].len() }); handlers[ev].sort(@(a, b) b.prio <=> a.prio || a.id <=> b.id); return this; }
  function off(ev, fn) { if (ev in handlers) handlers[ev] = handlers[ev].filter(@(i, h) h.fn != fn); }
  function emit(ev, ...) { if (!(ev in handlers)) return 0; local n = 0; foreach (h in clone handlers[ev]) { local args = [this]; args.extend(vargv); local r = h.fn.acall(args); n++; if (r == false) break; } return n; }
}
local em = Emitter(), out = [];
local h1 = function(x) { out.push("h1:" + x); };
local h2 = function(x) { out.push("h2:" + x); return false; };
local h3 = function(x) { out.push("h3:" + x); };
em.on("a", h1).on("a", h2, 5).on("a", h3, 5).on("b", @(x, y) out.push("b:" + x + y));
print(em.emit("a", 1) + " " + em.emit("b", 2, 3) + " " + em.emit("zzz") + "\n");
em.off("a", h2); print(em.emit("a", 2) + "\n");
foreach (o in out) print(o + " "); print("\n");
local once = Emitter(); local fired = 0; local self; self = function() { fired++; once.off("x", self); }; once.on("x", self); once.emit("x"); once.emit("x"); print("fired " + fired + "\n");
