// Threads calling threads nest on the caller's stack: the recursion stops
// with 'Native stack overflow' at the depth a recursion through call() has,
// instead of running the host out of stack.
::depth <- 0;
function f(n) { ::depth = n; return newthread(f).call(n + 1); }
try { f(0); } catch (e) { print("call: " + e + " " + ::depth + "\n"); }
function w(n) {
  ::depth = n;
  local t = newthread(function() { suspend(0); return w(n + 1); });
  t.call();
  return t.wakeup();
}
try { w(0); } catch (e) { print("wakeup: " + e + " " + ::depth + "\n"); }
function g(n) { ::depth = n; return [1].map(@(x) newthread(g).call(n + 1)); }
try { g(0); } catch (e) { print("map and thread: " + e + " " + ::depth + "\n"); }
// expect: call: Native stack overflow 49
// expect: wakeup: Native stack overflow 49
// expect: map and thread: Native stack overflow 24
