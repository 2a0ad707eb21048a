// weakref of a number returns the number; of a table, a weakref.
local t = {};
print((3).weakref() + " " + typeof t.weakref() + " " + (t.weakref().ref() == t) + "\n");
// expect: 3 weakref true
