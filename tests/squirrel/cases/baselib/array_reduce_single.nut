// reduce of one element returns it without calling the function; of none, null.
print([9].reduce(@(a, b) a * b) + " " + ([].reduce(@(a, b) a) == null) + "\n");
// expect: 9 true
