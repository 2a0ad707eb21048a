// Any operation on a closed file raises, except closing it again.
local f = file("sqcase_io_closed.bin", "wb");
print((f.close() == null) + " " + (f.close() == null) + "\n");
foreach (op in [@() f.tell(), @() f.len(), @() f.eos(), @() f.flush(), @() f.writen(1, 'i'),
                @() f.readn('i'), @() f.seek(0)]) {
    try { op(); } catch (e) print(e + "\n");
}
// expect: true true
// expect: the stream is invalid
// expect: the stream is invalid
// expect: the stream is invalid
// expect: the stream is invalid
// expect: the stream is invalid
// expect: the stream is invalid
// expect: the stream is invalid
