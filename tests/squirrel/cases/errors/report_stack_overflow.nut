// A recursion that never ends stops with "stack overflow" a million calls
// deep; uncaught, the error handler still reports it, with the whole call
// stack.
function deep(n) { return 1 + deep(n + 1); }
deep(0);
// expect runtime error: stack overflow
// expect stderr in order: CALLSTACK
// expect stderr in order: *FUNCTION [deep()] report_stack_overflow.nut line [4]
// expect stderr in order: *FUNCTION [main()] report_stack_overflow.nut line [5]
// expect stderr in order: LOCALS
