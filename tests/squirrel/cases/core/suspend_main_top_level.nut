// suspend() at the top level of the main script stops the script there: the
// host's call returns with the VM suspended, and nothing wakes it up.
print("a\n");
local r = suspend(5);
print("b " + r + "\n");
// expect: a
