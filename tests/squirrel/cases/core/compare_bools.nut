// Two bools compare as false < true; a bool and another type do not compare.
print((true < false) + " " + (false < true) + " " + (true <=> false) + " " + (false <=> false) + " " + (true >= true) + "\n");
local a = [true, false, true, false];
a.sort();
foreach (x in a) print(x + " ");
print("\n");
try { print(true < 1); } catch (e) print(e + "\n");
// expect: false true 1 0 true
// expect: false false true true 
// expect: comparison between 'bool' and '1'
