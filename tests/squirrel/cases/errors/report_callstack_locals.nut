// The default runtime error report lists each frame (function, source, line)
// and the locals of the frames with their values.
function inner(n, flag) {
    local text = "abc";
    local ratio = 0.5;
    throw "stop here";
}
function outer() {
    local list = [1];
    inner(7, true);
}
outer();
// expect runtime error: stop here
// expect stderr: CALLSTACK
// expect stderr: *FUNCTION [inner()] report_callstack_locals.nut line [6]
// expect stderr: *FUNCTION [outer()] report_callstack_locals.nut line [10]
// expect stderr: *FUNCTION [main()] report_callstack_locals.nut line [12]
// expect stderr: LOCALS
// expect stderr: [n] 7
// expect stderr: [flag] true
// expect stderr: [text] "abc"
// expect stderr: [ratio] 0.5
// expect stderr: [list] ARRAY
// expect stderr: [vargv] ARRAY
