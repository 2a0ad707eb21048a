// Recursive algorithms over deep structures: a degenerate binary search tree
// built and walked recursively, a recursive flood fill over a grid, a
// linked list reversed and summed by recursion, Ackermann and Hanoi.
class Node {
  key = 0; left = null; right = null;
  constructor(k) { key = k; }
}
function insert(node, k) {
  if (node == null) return Node(k);
  if (k < node.key) node.left = insert(node.left, k);
  else node.right = insert(node.right, k);
  return node;
}
function height(node) {
  if (node == null) return 0;
  local l = height(node.left), r = height(node.right);
  return 1 + (l > r ? l : r);
}
function inorder(node, out) {
  if (node == null) return out;
  inorder(node.left, out);
  out.push(node.key);
  return inorder(node.right, out);
}
local root = null;
for (local i = 0; i < 2500; i++) root = insert(root, i * 7 % 2500);
print("balanced-ish height " + height(root) + "\n");
local chain = null;
for (local i = 0; i < 2000; i++) chain = insert(chain, i);
print("chain height " + height(chain) + "\n");
local keys = inorder(chain, []);
print("inorder " + keys.len() + " first " + keys[0] + " last " + keys.top() + "\n");

// flood fill: a serpentine corridor makes the recursion as deep as the path
local W = 120, H = 120;
local grid = array(H);
for (local y = 0; y < H; y++) {
  grid[y] = array(W, 0);
  if (y % 2 == 1) for (local x = 0; x < W; x++) grid[y][x] = 1;
  if (y % 4 == 1) grid[y][W - 1] = 0;
  if (y % 4 == 3) grid[y][0] = 0;
}
local filled = 0;
function fill(x, y) {
  if (x < 0 || y < 0 || x >= W || y >= H || grid[y][x] != 0) return 0;
  grid[y][x] = 2;
  return 1 + fill(x + 1, y) + fill(x - 1, y) + fill(x, y + 1) + fill(x, y - 1);
}
print("filled " + fill(0, 0) + "\n");

// a list of 30000 nodes: length, sum and reversal by recursion
local list = null;
for (local i = 1; i <= 30000; i++) list = {v = i, next = list};
function len(l) { return l == null ? 0 : 1 + len(l.next); }
function sum(l, acc) { return l == null ? acc : sum(l.next, acc + l.v); }
function rev(l, acc) { if (l == null) return acc; return rev(l.next, {v = l.v, next = acc}); }
local r = rev(list, null);
print("list " + len(list) + " " + sum(list, 0) + " head after reverse " + r.v + "\n");

function ack(m, n) {
  if (m == 0) return n + 1;
  if (n == 0) return ack(m - 1, 1);
  return ack(m - 1, ack(m, n - 1));
}
print("ack(2, 300) = " + ack(2, 300) + "\n");
local moves = 0;
function hanoi(n, a, b, c) { if (n == 0) return; hanoi(n - 1, a, c, b); moves++; hanoi(n - 1, c, b, a); }
hanoi(14, "a", "b", "c");
print("hanoi moves " + moves + "\n");

// depth reached by a recursion that catches its own overflow: none here
function depthOf(n) { try { return n >= 60000 ? n : depthOf(n + 1); } catch (e) { return "caught at " + n; } }
print("guarded depth " + depthOf(0) + "\n");
