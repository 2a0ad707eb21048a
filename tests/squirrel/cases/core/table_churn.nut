// Tables stay consistent through growth, removal, reuse of removed places,
// removal while iterating, clone and clear, with integer, string, float and
// object keys, small (scanned) and large (indexed) alike. Sums do not depend
// on iteration order.
local seed = 7;
function rnd(n) { seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF; return (seed >> 8) % n; }
function check(t, model) {
    local n = 0, sum = 0;
    foreach (k, v in t) { n++; sum += v; if (model[k] != v) return "mismatch at " + k; }
    return n + " " + sum + " " + t.len();
}
foreach (size in [3, 8, 9, 40, 3000]) {
    local t = {}, model = {}, strs = [];
    for (local i = 0; i < size; i++) strs.push("s" + i);
    for (local step = 0; step < size * 20; step++) {
        local op = rnd(4);
        local k = rnd(3) == 0 ? strs[rnd(size)] : rnd(size * 2) * 4;
        if (op < 2) { t[k] <- step; model[k] <- step; }
        else if (op == 2) { if (k in t) { delete t[k]; delete model[k]; } }
        else if ((k in t) != (k in model)) print("in differs for " + k + "\n");
    }
    print(size + ": " + check(t, model) + "\n");
    foreach (k, v in clone t) if (v % 3 == 0) delete t[k];
    local odd = 0;
    foreach (k, v in t) if (v % 3 == 0) odd++;
    print("  after removal while iterating: " + odd + " " + t.len() + "\n");
    t.clear();
    t[1.5] <- 1; t[model] <- 2; t[true] <- 3; t["s0"] <- 4; t[0] <- 5;
    print("  mixed: " + t[1.5] + t[model] + t[true] + t["s0"] + t[0] + " " + t.len() + "\n");
}
// Everything removed, then the table is used again.
local q = {};
for (local i = 0; i < 1000; i++) { q[i] <- i; if (i >= 10) delete q[i - 10]; }
local s = 0;
foreach (k, v in q) s += v;
print("queue: " + q.len() + " " + s + "\n");
for (local i = 990; i < 1000; i++) delete q[i];
q[42] <- "back";
foreach (k, v in q) print("reused: " + k + " " + v + "\n");
// expect: 3: 7 363 7
// expect:   after removal while iterating: 0 4
// expect:   mixed: 12345 5
// expect: 8: 18 2349 18
// expect:   after removal while iterating: 0 11
// expect:   mixed: 12345 5
// expect: 9: 22 3278 22
// expect:   after removal while iterating: 0 12
// expect:   mixed: 12345 5
// expect: 40: 78 49767 78
// expect:   after removal while iterating: 0 46
// expect:   mixed: 12345 5
// expect: 3000: 5947 288479051 5947
// expect:   after removal while iterating: 0 3970
// expect:   mixed: 12345 5
// expect: queue: 10 9945
// expect: reused: 42 back
