// Script recursion grows the stack as far as it goes: plain, mutual and
// try-per-frame recursion 20,000 and 100,000 deep, and a recursive walk of a
// 30,000-node list.
// (A collection at every call, as the sanitizer build makes, over 100,000
// frames would take hours.)
// sanitizers: no gc stress
function plain(n) { return n == 0 ? 0 : 1 + plain(n - 1); }
function even(n) { return n == 0 ? true : 1 && odd(n - 1); }
function odd(n) { return n == 0 ? false : 1 && even(n - 1); }
function guarded(n) {
  try { return n == 0 ? 0 : 1 + guarded(n - 1); } catch (e) { return -1; }
}
function throwsAtBottom(n) {
  if (n == 0) throw 0;
  try { return throwsAtBottom(n - 1); } catch (e) { throw e + 1; }
}
foreach (depth in [20000, 100000]) {
  local s = depth + ": " + plain(depth) + " " + even(depth) + " " + odd(depth) + " " + guarded(depth);
  try { throwsAtBottom(depth); } catch (e) { s += " " + e; }
  print(s + "\n");
}
local list = null;
for (local i = 0; i < 30000; i++) list = {value = i, next = list};
function sum(node) { return node == null ? 0 : node.value + sum(node.next); }
function count(node) { if (node == null) return 0; local c = count(node.next); return c + 1; }
print(sum(list) + " " + count(list) + "\n");
class Node { value = 0; next = null; constructor(v, n) { value = v; next = n; } function len() { return next == null ? 1 : 1 + next.len(); } }
local nodes = null;
for (local i = 0; i < 30000; i++) nodes = Node(i, nodes);
print(nodes.len() + "\n");
// expect: 20000: 20000 true false 20000 20000
// expect: 100000: 100000 true false 100000 100000
// expect: 449985000 30000
// expect: 30000
