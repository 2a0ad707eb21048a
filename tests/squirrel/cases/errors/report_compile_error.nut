// A compile error of the script itself is reported with source, line and
// column; nothing runs and the exit status is 1. Standard output gets the
// shell's "Error [message]" line.
print("never printed\n");
local broken = ;
// expect: Error [expression expected]
// expect exit status: 1
// expect stderr: report_compile_error.nut line = (5) column = (17) : error expression expected
