// suspend() in a function called from the main script stops the script as
// well; a try block around it catches nothing.
function f() {
    try { suspend(3); } catch (e) { print("caught " + e + "\n"); }
    print("after\n");
}
print("a\n");
f();
print("b\n");
// expect: a
