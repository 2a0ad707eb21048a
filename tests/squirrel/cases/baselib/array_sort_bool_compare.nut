// A comparator that returns a bool is an error.
[2, 1].sort(@(a, b) a > b);
// expect runtime error: numeric value expected as return value of the compare function
