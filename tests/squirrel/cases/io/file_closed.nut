// Any operation on a closed file raises; closing twice too.
local f = file("/tmp/sqcase_io_closed.bin", "wb");
f.close();
f.close();
// expect runtime error: the stream is invalid
