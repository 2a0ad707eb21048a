// The io library end to end: every number format, seeks, errors of file(),
// loading and saving scripts, the standard streams.
function t(n, f) { try { local r = f(); print(n + " " + (r == null ? "null" : typeof r == "instance" ? "instance" : typeof r == "function" ? "function" : r) + "\n"); } catch (e) print(n + " E: " + e + "\n"); }
local cases = [
  @() (function() { local f = file("sqcase_iowalk_a.bin", "wb+"); f.writen(1, 'i'); f.writen(2.5, 'f'); f.writen(-1, 's'); f.writen(65, 'c'); f.writen(3.25, 'd'); f.writen(7, 'l'); f.writen(300, 'b'); f.writen(70000, 'w'); f.seek(0); local s = ""; foreach (fm in ['i', 'f', 's', 'c', 'd', 'l', 'b', 'w']) s += f.readn(fm) + " "; f.close(); return s; })(),
  @() (function() { local f = file("sqcase_iowalk_b.bin", "wb+"); f.writen(1, 'i'); f.seek(0); f.readn('i'); local e = f.eos(); f.close(); return e; })(),
  @() (function() { local f = file("sqcase_iowalk_b.bin", "rb"); local l = f.len(); f.seek(2); local p = f.tell(); f.seek(-1, 'e'); local q = f.tell(); f.seek(1, 'c'); return l + " " + p + " " + q + " " + f.tell(); })(),
  @() file("sqcase_iowalk_none/x.bin", "rb"), @() file("sqcase_iowalk_b.bin"), @() file("sqcase_iowalk_b.bin", 5), @() file(5, "rb"),
  @() (function() { local f = file("sqcase_iowalk_c.nut", "wb"); foreach (c in "return vargv.len() + 10;") f.writen(c, 'b'); f.close(); return loadfile("sqcase_iowalk_c.nut")(1, 2); })(),
  @() dofile("sqcase_iowalk_c.nut"), @() dofile("sqcase_iowalk_c.nut", true), @() loadfile("sqcase_iowalk_none/x.nut"), @() loadfile(5), @() dofile("sqcase_iowalk_none/x.nut"),
  @() (function() { local f = file("sqcase_iowalk_d.nut", "wb"); foreach (c in "return 1 +;") f.writen(c, 'b'); f.close(); return loadfile("sqcase_iowalk_d.nut"); })(),
  @() writeclosuretofile("sqcase_iowalk_e.cnut", @(x) x * 3), @() loadfile("sqcase_iowalk_e.cnut")(5), @() writeclosuretofile("sqcase_iowalk_e.cnut", print), @() writeclosuretofile("/nonexistdir/x", @() 1),
  @() (function() { local x = 5; return writeclosuretofile("sqcase_iowalk_e.cnut", @() x); })(),
  @() typeof stdout, @() typeof stdin, @() stdout.writen(65, 'b'), @() stderr.tell(), @() stdin.eos(),
  @() (function() { local f = file("sqcase_iowalk_g.bin", "w"); local r = f.readn('b'); return r; })(),
];
foreach (i, c in cases) t(i, c);
// expect: 0 1 2.5 -1 65 3.25 7 44 4464 
// expect: 1 1
// expect: 2 4 2 3 4
// expect: 3 E: cannot open file
// expect: 4 E: wrong number of parameters
// expect: 5 E: wrong parameter
// expect: 6 E: wrong parameter
// expect: 7 12
// expect: 8 10
// expect: 9 10
// expect: 10 E: cannot open the file
// expect: 11 E: parameter 1 has an invalid type 'integer' ; expected: 'string'
// expect: 12 E: cannot open the file
// expect: 13 E: expression expected
// expect: 14 function
// expect: 15 15
// expect: 16 E: wrong argument type, expected 'function' got 'function'
// expect: 17 E: cannot open the file
// expect: 18 E: a closure with free valiables bound it cannot be serialized
// expect: 19 file
// expect: 20 file
// expect: A21 null
// expect: 22 0
// expect: 23 1
// expect: 24 E: io error
