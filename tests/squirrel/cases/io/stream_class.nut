// file extends stream, which carries the reading and writing methods; a bare
// stream has no handle. A refused seek returns -1 rather than raising.
print((file.getbase() == stream) + " " + (file.tell == stream.tell) + " " + typeof stream() + "\n");
foreach (op in [@() stream().tell(), @() stream().close(), @() stream.tell.call({})]) {
    try { op(); } catch (e) print(e + "\n");
}
local f = file("sqcase_io_stream.bin", "wb+");
print((f instanceof stream) + " " + (f instanceof file) + " " + typeof f + "\n");
f.writen(0x41424344, 'i');
print(f.seek(-1, 'b') + " " + f.seek(-8, 'c') + " " + f.seek(1) + " " + f.tell() + "\n");
try { f.seek(0, 'x'); } catch (e) print(e + "\n");
try { f.writeblob(1); } catch (e) print(e + "\n");
f.seek(0, 'e');
try { f.readblob(4); } catch (e) print(e + "\n");
try { f.readblob(0); } catch (e) print(e + "\n");
f.close();
// expect: true true instance
// expect: the stream is invalid
// expect: the index 'close' does not exist
// expect: parameter 0 has an invalid type 'table' ; expected: 'instance'
// expect: true true file
// expect: -1 -1 0 1
// expect: invalid origin
// expect: parameter 1 has an invalid type 'integer' ; expected: 'instance'
// expect: no data left to read
// expect: no data left to read
