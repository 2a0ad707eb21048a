// setroot changes where a closure finds its globals.
local f = function() { return answer; };
f.setroot({ answer = 42 });
print(f() + " " + (f.getroot().answer) + "\n");
// expect: 42 42
