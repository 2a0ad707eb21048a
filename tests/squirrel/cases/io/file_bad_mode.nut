// A directory that does not exist cannot be opened.
file("/nonexistent_sqcase_dir/f", "r");
// expect runtime error: cannot open file
