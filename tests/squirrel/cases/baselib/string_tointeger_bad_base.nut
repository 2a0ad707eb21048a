// A base outside 2..36 is an error.
"12".tointeger(1);
// expect runtime error: invalid base
