// An uncaught error ends the script with status 1 and the message in the report.
print("before\n");
throw "fatal problem";
// expect: before
// expect runtime error: fatal problem
