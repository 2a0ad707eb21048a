local path = "sqcorpus_io.bin";
local f = file(path, "wb");
f.writen(1, 'b'); f.writen(-2, 'c'); f.writen(65535, 's'); f.writen(-3, 'w'); f.writen(123456789, 'i'); f.writen(1.5, 'f'); f.writen(2.25, 'd');
print(f.len() + " " + f.tell() + "\n"); f.close();
local g = file(path, "rb");
print(g.readn('b') + " " + g.readn('c') + " " + g.readn('s') + " " + g.readn('w') + " " + g.readn('i') + " " + g.readn('f') + " " + g.readn('d') + " " + g.eos() + "\n");
g.seek(0); print(g.readn('b') + " " + g.tell() + "\n"); g.seek(-4, 'e'); print(g.tell() + " "); g.seek(-2, 'c'); print(g.tell() + "\n");
try { g.readn('x'); } catch (e) { print(e + "\n"); }
try { g.seek(0, 'e'); g.readn('i'); } catch (e) { print(e + "\n"); }
g.close();
try { g.readn('b'); } catch (e) { print(e + "\n"); }
local t = file(path, "w"); foreach (c in "line one\nline two\n") t.writen(c, 'b'); t.close();
local r = file(path, "r"); local s = ""; while (!r.eos()) { local c = r.readn('b'); s += c.tochar(); } r.close(); print(s);
try { file("no/such/dir/x.txt", "r"); } catch (e) { print(e + "\n"); }
try { file(path, "q"); } catch (e) { print(e + "\n"); }
local a = file(path, "a+"); a.writen('!', 'b'); print(a.len() + "\n"); a.close();
local rw = file(path, "r+"); rw.seek(0); rw.writen('L', 'b'); rw.seek(0); print(rw.readn('b').tochar() + " " + rw.len() + "\n"); rw.close();
writeclosuretofile("sqcorpus_fn.cnut", function(x) { return x * 3 + 1; });
local lf = loadfile("sqcorpus_fn.cnut"); print(lf(5) + "\n");
local src = file("sqcorpus_src.nut", "w"); foreach (c in "return [vargv.len(), 40 + 2];") src.writen(c, 'b'); src.close();
local res = dofile("sqcorpus_src.nut"); print(res[0] + " " + res[1] + "\n");
local lf2 = loadfile("sqcorpus_src.nut"); print(lf2(1, 2, 3)[0] + "\n");
try { loadfile("missing.nut"); } catch (e) { print(e + "\n"); }
try { dofile("missing.nut"); } catch (e) { print(e + "\n"); }
local bad = file("sqcorpus_bad.nut", "w"); foreach (c in "local x = ;") bad.writen(c, 'b'); bad.close();
try { loadfile("sqcorpus_bad.nut"); } catch (e) { print(e + "\n"); }
print(typeof stdout + " " + typeof stderr + " " + typeof stdin + "\n");
stdout.writen('o', 'b'); stdout.writen('k', 'b'); stdout.writen(10, 'b'); stdout.flush();
