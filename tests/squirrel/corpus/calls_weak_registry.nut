// An object registry keyed by weak references: each object has one weak
// reference, so the reference found again is the key stored before; entries
// of collected objects read null.
class Entity {
  name = null; links = null;
  constructor(n) { name = n; links = []; }
  function _tostring() { return "Entity(" + name + ")"; }
}
local registry = {};
function register(o, info) { registry[o.weakref()] <- info; }
function lookup(o) { local w = o.weakref(); return w in registry ? registry[w] : "missing"; }
local keep = [];
for (local i = 0; i < 20; i++) {
  local e = Entity("e" + i);
  register(e, {id = i, kind = i % 3 == 0 ? "alpha" : "beta"});
  if (i % 2 == 0) keep.push(e);
}
print("registered " + registry.len() + "\n");
foreach (e in keep) {
  local info = lookup(e);
  print(e + " -> " + info.id + " " + info.kind + "\n");
}
print("unknown: " + lookup(Entity("x")) + "\n");
collectgarbage();
local live = 0, dead = 0;
foreach (w, info in registry) { if (w.ref() == null) dead++; else live++; }
print("after collection: live " + live + " dead " + dead + "\n");

// the same weak reference from every path to the object
local hub = Entity("hub");
local a = hub.weakref(), b = keep[0].links.weakref(), c = hub.weakref();
print("same: " + (a == c) + " " + (a == b) + " " + ([a, b].find(c) == null) + "\n");
hub.links.push(a);
hub.links.push(hub.weakref());
print("links equal: " + (hub.links[0] == hub.links[1]) + "\n");
// a weak reference to a weak reference is one object too
print("nested: " + (a.weakref() == c.weakref()) + " " + (a.weakref().ref() == a) + "\n");
// weak references of values that are not objects are the values
local n = 42, f = 2.5, s = "text";
print(typeof n.weakref() + " " + typeof f.weakref() + " " + typeof s.weakref() + " " + (s.weakref() == s.weakref()) + "\n");
// a cache that forgets what nobody holds
local cache = {};
function cached(obj) {
  local w = obj.weakref();
  if (!(w in cache)) cache[w] <- obj.name.toupper();
  return cache[w];
}
local held = Entity("kept");
print(cached(held) + " " + cached(held) + " " + cache.len() + "\n");
for (local i = 0; i < 5; i++) cached(Entity("temp" + i));
collectgarbage();
local cleared = 0;
foreach (w, v in cache) if (w.ref() == null) cleared++;
print("cache " + cache.len() + " cleared " + cleared + " held " + cached(held) + "\n");
