// A thrown non-string is reported as unknown; the script still fails.
throw 42;
// expect runtime error: unknown
