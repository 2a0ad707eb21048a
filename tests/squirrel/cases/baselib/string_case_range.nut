// tolower/toupper with a range change only that range; negative indices count from the end.
print("abcdef".toupper(-2) + " " + "ABCDEF".tolower(1, 3) + "\n");
// expect: abcdEF AbcDEF
