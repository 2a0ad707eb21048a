// eos is true at the end of the stream even without a failed read.
local f = file("sqcase_io_eos.bin", "wb+");
f.writen(1, 'i');
print((f.eos() != null) + " ");
f.seek(0);
print((f.eos() != null) + " ");
f.seek(0, 'e');
print((f.eos() != null) + "\n");
f.close();
// expect: true false true
