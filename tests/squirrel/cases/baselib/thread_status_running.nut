// A thread sees itself as running; wakeup of an idle thread is an error.
local t;
t = newthread(function() { return t.getstatus(); });
print(t.call() + " " + t.getstatus() + "\n");
t.wakeup();
// expect: running idle
// expect runtime error: cannot wakeup a idle thread
