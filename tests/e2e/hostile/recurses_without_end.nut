// A recursion that never ends.
function deeper(n) { return deeper(n + 1) + 1; }
function cpu_dump(d, s, t) { deeper(0); }
