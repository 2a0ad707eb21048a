// Every writen format reads back through readn.
local path = "sqcase_io_roundtrip.bin";
local f = file(path, "wb+");
foreach (p in [[-5, 'i'], [-5, 'l'], [-300, 's'], [65000, 'w'], [-7, 'c'], [250, 'b'], [0.5, 'f'], [0.125, 'd']])
    f.writen(p[0], p[1]);
f.seek(0);
local s = "";
foreach (fmt in ['i', 'l', 's', 'w', 'c', 'b', 'f', 'd']) s += f.readn(fmt) + " ";
print(s + f.len() + "\n");
f.close();
// expect: -5 -5 -300 65000 -7 250 0.5 0.125 26
