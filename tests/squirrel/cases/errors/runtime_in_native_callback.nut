// An error in a sort comparator unwinds through the native.
[1, 2, 3].sort(@(a, b) a.nosuch);
// expect runtime error: the index 'nosuch' does not exist
