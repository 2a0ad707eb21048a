// Generators keep their registers between resumes; foreach drives them;
// a generator ends when its function returns.
function range(n) { for (local i = 0; i < n; i++) yield i * i; return "end"; }
local s = "";
foreach (i, v in range(4)) s += i + "=" + v + " ";
print(s + "\n");
local g = range(2);
print(resume g + " " + resume g + " " + resume g + " " + g.getstatus() + "\n");
try { resume g; } catch (e) { print(e + "\n"); }
function nested() { foreach (v in range(3)) yield v + 100; }
s = "";
foreach (v in nested()) s += v + " ";
print(s + "\n");
// a thread suspends with a value and wakes up with another
local t = newthread(function(a) {
    local got = suspend(a + 1);
    got = suspend(got * 2);
    return "done " + got;
});
print(t.call(1) + " " + t.wakeup(10) + " " + t.wakeup("x") + " " + t.getstatus() + "\n");
// expect: 0=0 1=1 2=4 3=9 
// expect: 0 1 end dead
// expect: resuming dead generator
// expect: 100 101 104 
// expect: 2 20 done x idle
