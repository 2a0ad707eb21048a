// A thrown table is reported as unknown.
throw { code = 5 };
// expect runtime error: unknown
// expect stderr: *FUNCTION [main()] report_non_string_error.nut line [2]
