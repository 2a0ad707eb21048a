// LRU cache with doubly linked list, tables keyed by ints and strings
class LRU {
  cap = 0; map = null; head = null; tail = null; hits = 0; misses = 0;
  constructor(c) { cap = c; map = {}; head = { k = null, prev = null, next = null }; tail = { k = null, prev = head, next = null }; head.next = tail; }
  function _unlink(n) { n.prev.next = n.next; n.next.prev = n.prev; }
  function _front(n) { n.next = head.next; n.prev = head; head.next.prev = n; head.next = n; }
  function get(k) { if (!(k in map)) { misses++; return null; } hits++; local n = map[k]; _unlink(n); _front(n); return n.v; }
  function put(k, v) { if (k in map) { local n = map[k]; n.v = v; _unlink(n); _front(n); return; } if (map.len() >= cap) { local old = tail.prev; _unlink(old); delete map[old.k]; } local n = { k = k, v = v, prev = null, next = null }; map[k] <- n; _front(n); }
  function keys() { local r = [], n = head.next; while (n != tail) { r.push(n.k); n = n.next; } return r; }
}
local c = LRU(3);
c.put(1, "one"); c.put(2, "two"); c.put("three", 3); print(c.keys().reduce(@(a, b) a + "," + b) + "\n");
c.get(1); c.put(4, "four"); print(c.keys().reduce(@(a, b) a + "," + b) + " " + c.get(2) + "\n");
c.put("three", 33); c.put(5, 5); print(c.keys().reduce(@(a, b) a + "," + b) + " " + c.get("three") + "\n");
for (local i = 0; i < 100; i++) { local k = (i * 7) % 10; if (c.get(k) == null) c.put(k, k * k); }
print(c.hits + " " + c.misses + " " + c.keys().reduce(@(a, b) a + "," + b) + "\n");
