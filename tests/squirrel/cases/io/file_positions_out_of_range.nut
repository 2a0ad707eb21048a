// Positions are script integers. A folder opened as a file ends at the
// largest position and is read from nowhere; a file position moved past the
// integer range cannot be told (-1) but is still there to seek from.
local f = file(".", "r");
print(f.len() + " " + f.tell() + " " + f.eos() + "\n");
print(f.seek(0, 'e') + " " + f.tell() + " " + f.eos() + " " + f.len() + "\n");
try { print(f.readn('i') + "\n"); } catch (e) { print("readn: " + e + "\n"); }
print(f.tell() + " " + f.eos() + "\n");
print(f.seek(-1, 'e') + " " + f.tell() + " " + f.eos() + "\n");
print(f.seek(5, 'c') + " " + f.tell() + "\n");
print(f.seek(2147483647) + " " + f.tell() + " " + f.eos() + "\n");
print(f.seek(-5) + " " + f.tell() + "\n");
print(f.seek(3) + " " + f.seek(4, 'c') + " " + f.tell() + "\n");
try { print(f.readblob(0) + "\n"); } catch (e) { print("readblob: " + e + "\n"); }
try { print(f.readn('b') + "\n"); } catch (e) { print("readn: " + e + "\n"); }
print(f.tell() + " " + f.eos() + " " + f.len() + "\n");
f.close();

f = file("positions.bin", "w+");
foreach (i in [1, 2, 3, 4, 5]) f.writen(i, 'i');
print(f.len() + " " + f.tell() + " " + f.eos() + "\n");
print(f.seek(-4, 'e') + " " + f.tell() + " " + f.readn('i') + " " + f.eos() + "\n");
print(f.seek(-100, 'c') + " " + f.tell() + "\n");
print(f.seek(100, 'c') + " " + f.tell() + " " + f.eos() + "\n");
print(f.seek(2147483647, 'c') + " " + f.tell() + "\n");
print(f.seek(2147483647) + " " + f.tell() + "\n");
print(f.seek(1, 'c') + " " + f.tell() + "\n");
print(f.seek(4) + " " + f.readn('i') + " " + f.tell() + "\n");
print(f.seek(-2147483647 - 1, 'e') + " " + f.tell() + "\n");
f.close();
// expect: 2147483647 0 (null : 0x(nil))
// expect: 0 2147483647 1 2147483647
// expect: readn: io error
// expect: 2147483647 1
// expect: 0 2147483646 (null : 0x(nil))
// expect: -1 2147483646
// expect: 0 2147483647 1
// expect: -1 2147483647
// expect: 0 0 7
// expect: readblob: no data left to read
// expect: readn: io error
// expect: 7 (null : 0x(nil)) 2147483647
// expect: 20 20 1
// expect: 0 16 5 1
// expect: -1 20
// expect: 0 120 (null : 0x(nil))
// expect: 0 -1
// expect: 0 2147483647
// expect: 0 -1
// expect: 0 2 8
// expect: -1 8
