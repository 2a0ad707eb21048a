// The file class and the standard streams: constructor arguments, every number
// type read and written, seeks from each origin and past either end (end of
// stream only exactly at the end), methods of a closed file, argument errors.
function show(v) {
    local ty = typeof v;
    if (ty == "string") return "'" + v + "'";
    if (v == null) return "null";
    if (ty == "integer" || ty == "float" || ty == "bool") return ty + ":" + v;
    return "<" + ty + ">";
}
function run(cases) {
    foreach (i, f in cases) {
        try { print(i + " " + show(f()) + "\n"); }
        catch (e) { print(i + " E: " + e + "\n"); }
    }
}
local name = "sqcase_io_walk.tmp";
local f = file(name, "wb+");
run([
 @() file(), @() file(name), @() file(1, "r"), @() file(name, 1), @() file("no/such/dir/x", "r"), @() file(name, "q"), @() file(name, ""), @() file(name, "rw"),
 @() file(name, "r+b").len(), @() file(name, "w", 1),
 @() f.writen(65, 'b'), @() f.writen(-1, 'c'), @() f.writen(0x1234, 's'), @() f.writen(0xfffe, 'w'), @() f.writen(7, 'i'), @() f.writen(1.5, 'f'), @() f.writen(2.5, 'd'),
 @() f.writen(9, 'l'), @() f.writen(1.9, 'b'), @() f.writen(300, 'b'), @() f.writen(1, 'z'), @() f.writen(1), @() f.writen("a", 'b'), @() f.writen(1, "b"), @() f.writen(1, 'b', 2),
 @() f.writen(65, 'i'.tofloat()), @() f.writen(true, 'b'),
 @() f.len(), @() f.len(1), @() f.tell(), @() f.tell(1), @() f.eos(), @() f.eos(1), @() f.flush(), @() f.flush(1),
 @() f.seek(0), @() f.tell(), @() f.readn('b'), @() f.readn('c'), @() f.readn('s'), @() f.readn('w'), @() f.readn('i'), @() f.readn('f'), @() f.readn('d'),
 @() f.readn('l'), @() f.readn('b'), @() f.readn('b'), @() f.readn('z'), @() f.readn(), @() f.readn("b"), @() f.readn('b', 1), @() f.readn('b'), @() f.readn('b'),
 @() f.readn('i'), @() f.readn('i'), @() f.eos(), @() f.tell(),
 @() f.seek(0, 'e'), @() f.tell(), @() f.seek(-2, 'c'), @() f.tell(), @() f.seek(1, 'b'), @() f.tell(), @() f.seek(1, 'x'), @() f.seek(), @() f.seek("a"), @() f.seek(0, "b"),
 @() f.seek(-100), @() f.tell(), @() f.seek(100), @() f.tell(), @() f.eos(), @() f.seek(1.5), @() f.tell(), @() f.seek(0, 'b', 1),
 @() f.resize(3), @() f.resize(), @() f.resize("a"), @() f.readblob(), @() f.readblob("a"), @() f.writeblob(), @() f.writeblob(1),
 @() f.close(), @() f.close(), @() f.len(), @() f.tell(), @() f.eos(), @() f.flush(), @() f.seek(0), @() f.readn('b'), @() f.writen(1, 'b'), @() f.close(1),
 @() typeof stdout, @() typeof stderr, @() typeof stdin, @() stdout.eos(), @() stdin.eos(), @() stdout.flush(), @() stdin.readn('b'),
 @() stdin.len(), @() stderr.flush(),
 @() file instanceof ::file, @() typeof file, @() f instanceof file, @() typeof f, @() file.seek, @() f.close == file.close,
 @() file(name, "r").readn('b'), @() file(name, "w").readn('b'), @() file(name, "a").tell(), @() file(name, "ab").len(),
]);
// expect: 0 E: wrong number of parameters
// expect: 1 E: wrong number of parameters
// expect: 2 E: wrong parameter
// expect: 3 E: wrong parameter
// expect: 4 E: cannot open file
// expect: 5 E: cannot open file
// expect: 6 E: cannot open file
// expect: 7 <file>
// expect: 8 integer:0
// expect: 9 E: wrong number of parameters
// expect: 10 null
// expect: 11 null
// expect: 12 null
// expect: 13 null
// expect: 14 null
// expect: 15 null
// expect: 16 null
// expect: 17 null
// expect: 18 null
// expect: 19 null
// expect: 20 E: invalid format
// expect: 21 E: wrong number of parameters
// expect: 22 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 23 E: parameter 2 has an invalid type 'string' ; expected: 'integer|float'
// expect: 24 E: wrong number of parameters
// expect: 25 null
// expect: 26 E: parameter 1 has an invalid type 'bool' ; expected: 'integer|float'
// expect: 27 integer:32
// expect: 28 E: wrong number of parameters
// expect: 29 integer:32
// expect: 30 E: wrong number of parameters
// expect: 31 integer:1
// expect: 32 E: wrong number of parameters
// expect: 33 integer:1
// expect: 34 E: wrong number of parameters
// expect: 35 integer:0
// expect: 36 integer:0
// expect: 37 integer:65
// expect: 38 integer:-1
// expect: 39 integer:4660
// expect: 40 integer:65534
// expect: 41 integer:7
// expect: 42 float:1.5
// expect: 43 float:2.5
// expect: 44 integer:9
// expect: 45 integer:1
// expect: 46 integer:44
// expect: 47 E: invalid format
// expect: 48 E: wrong number of parameters
// expect: 49 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 50 E: wrong number of parameters
// expect: 51 integer:65
// expect: 52 integer:0
// expect: 53 E: io error
// expect: 54 E: io error
// expect: 55 integer:1
// expect: 56 integer:32
// expect: 57 integer:0
// expect: 58 integer:32
// expect: 59 integer:0
// expect: 60 integer:30
// expect: 61 integer:0
// expect: 62 integer:1
// expect: 63 E: invalid origin
// expect: 64 E: wrong number of parameters
// expect: 65 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 66 E: parameter 2 has an invalid type 'string' ; expected: 'integer|float'
// expect: 67 integer:-1
// expect: 68 integer:1
// expect: 69 integer:0
// expect: 70 integer:100
// expect: 71 null
// expect: 72 integer:0
// expect: 73 integer:1
// expect: 74 integer:0
// expect: 75 E: the index 'resize' does not exist
// expect: 76 E: the index 'resize' does not exist
// expect: 77 E: the index 'resize' does not exist
// expect: 78 E: wrong number of parameters
// expect: 79 E: parameter 1 has an invalid type 'string' ; expected: 'integer|float'
// expect: 80 E: wrong number of parameters
// expect: 81 E: parameter 1 has an invalid type 'integer' ; expected: 'instance'
// expect: 82 null
// expect: 83 null
// expect: 84 E: the stream is invalid
// expect: 85 E: the stream is invalid
// expect: 86 E: the stream is invalid
// expect: 87 E: the stream is invalid
// expect: 88 E: the stream is invalid
// expect: 89 E: the stream is invalid
// expect: 90 E: the stream is invalid
// expect: 91 E: wrong number of parameters
// expect: 92 'file'
// expect: 93 'file'
// expect: 94 'file'
// expect: 95 integer:1
// expect: 96 integer:1
// expect: 97 integer:1
// expect: 98 E: io error
// expect: 99 integer:0
// expect: 100 integer:1
// expect: 101 bool:false
// expect: 102 'class'
// expect: 103 bool:true
// expect: 104 'file'
// expect: 105 <function>
// expect: 106 bool:true
// expect: 107 integer:65
// expect: 108 E: io error
// expect: 109 integer:0
// expect: 110 integer:0
