// Reading past the end is an io error.
local f = file("sqcase_io_short.bin", "wb+");
f.writen(1, 's');
f.seek(0);
f.readn('i');
// expect runtime error: io error
