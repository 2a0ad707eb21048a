// compilestring raises the compiler's message.
compilestring("local x = ;");
// expect runtime error: expression expected
