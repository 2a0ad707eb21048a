// tofloat takes a decimal prefix; hex and words are not numbers.
print("2.5e1x".tofloat() + " " + "-.25".tofloat() + " " + "1e+2".tofloat() + "\n");
try { "inf".tofloat(); } catch (e) { print(e + "\n"); }
// expect: 25 -0.25 100
// expect: cannot convert the string
