// tointeger reads a float form when the text has a '.', or an 'e'/'E' with a
// base up to 13 (above, those are digits); unusable bases convert nothing.
foreach (b in [100, 37, 14, 13, 1, 0, -1]) {
    foreach (x in ["Hello World", "1e3", "1.5", "ff", "e"]) {
        try { print(b + " " + x + " " + x.tointeger(b) + "\n"); } catch (e) print(b + " " + x + " E " + e + "\n");
    }
}
// expect: 100 Hello World 0
// expect: 100 1e3 0
// expect: 100 1.5 1
// expect: 100 ff 0
// expect: 100 e 0
// expect: 37 Hello World 0
// expect: 37 1e3 0
// expect: 37 1.5 1
// expect: 37 ff 0
// expect: 37 e 0
// expect: 14 Hello World E cannot convert the string
// expect: 14 1e3 1
// expect: 14 1.5 1
// expect: 14 ff E cannot convert the string
// expect: 14 e E cannot convert the string
// expect: 13 Hello World E cannot convert the string
// expect: 13 1e3 1000
// expect: 13 1.5 1
// expect: 13 ff E cannot convert the string
// expect: 13 e E cannot convert the string
// expect: 1 Hello World E cannot convert the string
// expect: 1 1e3 1000
// expect: 1 1.5 1
// expect: 1 ff 0
// expect: 1 e E cannot convert the string
// expect: 0 Hello World E cannot convert the string
// expect: 0 1e3 1000
// expect: 0 1.5 1
// expect: 0 ff E cannot convert the string
// expect: 0 e E cannot convert the string
// expect: -1 Hello World E cannot convert the string
// expect: -1 1e3 1000
// expect: -1 1.5 1
// expect: -1 ff 0
// expect: -1 e E cannot convert the string
