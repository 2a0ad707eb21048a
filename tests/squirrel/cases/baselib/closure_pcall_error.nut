// pcall still raises the error to the caller (only the handler is skipped).
local r = "none";
try { (@() missing_global).pcall(this); } catch (e) { r = e; }
print(r + "\n");
// expect: the index 'missing_global' does not exist
