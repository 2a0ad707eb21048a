// Closures made in a generator share its locals across yields: they see what
// the generator assigns after resuming, and the generator sees what they
// assign while it is suspended.
function g(n, fs) { local i = 5; fs.push(@() n); fs.push(@() i); yield 1; n = 7; i = 8; yield 2; }
local fs = [];
foreach (y in g(3, fs)) print(y + " " + fs[0]() + " " + fs[1]() + "\n");
print(fs[0]() + " " + fs[1]() + "\n");
function counter(fs) { local i = 0; fs.push(@() i); fs.push(function(v) { i = v; }); while (i < 100) { yield i; i++; } }
local cs = [];
local it = counter(cs);
print(resume it + "\n");
cs[1](10);
print(resume it + " " + cs[0]() + "\n");
cs[1](200);
resume it;
print(it.getstatus() + " " + cs[0]() + "\n");
// a generator run inside a thread, its closure used after it is suspended
local th = newthread(function() {
    foreach (x in [1, 2]) {
        local gg = (function(x) { local acc = x; yield @(d) acc += d; yield acc; acc *= 10; yield acc; })(x);
        local add = resume gg;
        add(5);
        print("acc " + resume gg + " " + resume gg + " " + add(1) + "\n");
    }
    suspend("s");
    return "done";
});
print(th.call() + " " + th.wakeup() + "\n");
// expect: 1 3 5
// expect: 2 7 8
// expect: 7 8
// expect: 0
// expect: 11 11
// expect: dead 201
// expect: acc 6 60 61
// expect: acc 7 70 71
// expect: s done
