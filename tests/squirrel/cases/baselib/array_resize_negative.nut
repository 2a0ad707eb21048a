// resize() with a negative size is an error instead of a crash.
[1, 2].resize(-5);
// expect runtime error: negative size
