// array() with a negative size is an error instead of a crash.
array(-1);
// expect runtime error: negative size
