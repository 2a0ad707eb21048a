// a log file writer/reader built on file: text lines, appends, reading back
class LogFile extends file {
  lines = 0;
  constructor(path, mode) { base.constructor(path, mode); }
  function writeline(s) { foreach (c in s) writen(c, 'b'); writen('\n', 'b'); lines++; return this; }
  function readline() { if (eos()) return null; local s = ""; while (!eos()) { local c = readn('b'); if (c == '\n') return s; s += c.tochar(); } return s; }
}
local lf = LogFile("app.log", "w");
lf.writeline("first entry").writeline("second: " + 42).writeline("").writeline("last " + 1.5);
print(lf.lines + " " + lf.len() + " " + lf.tell() + " " + (lf instanceof file) + " " + typeof lf + "\n");
lf.close();
local rd = LogFile("app.log", "r"); local n = 0; local line;
while ((line = rd.readline()) != null) { print((++n) + ": [" + line + "]\n"); }
print("eos " + rd.eos() + " len " + rd.len() + "\n"); rd.close();
local ap = LogFile("app.log", "a"); ap.writeline("appended"); print(ap.tell() + " " + ap.len() + "\n"); ap.close();
local r2 = file("app.log", "rb"); r2.seek(-9, 'e'); local tail = ""; while (!r2.eos()) tail += r2.readn('b').tochar(); print("tail [" + tail + "]\n"); r2.close();
try { local w = file("app.log", "a"); w.readn('b'); } catch (e) { print("read wo: " + e + "\n"); }
local c2 = file("app.log", "r"); c2.close(); try { c2.close(); print("double close ok\n"); } catch (e) { print("double close: " + e + "\n"); }
try { c2.len(); } catch (e) { print("len closed: " + e + "\n"); }
local nums = file("nums.bin", "wb+");
foreach (v in [0, 1, -1, 127, 128, 255, 256, -129, 65535, 0x7fffffff, -2147483648]) { nums.writen(v, 'c'); nums.writen(v, 'b'); nums.writen(v, 's'); nums.writen(v, 'w'); nums.writen(v, 'i'); }
nums.seek(0); local out = "";
while (!nums.eos()) { out += nums.readn('c') + "/" + nums.readn('b') + "/" + nums.readn('s') + "/" + nums.readn('w') + "/" + nums.readn('i') + " "; }
print(out + "\n"); print(nums.len() + "\n");
nums.seek(0); foreach (v in [1.5, -0.25, 1e10, 3.4e38, 1e-40]) { nums.writen(v, 'f'); nums.writen(v, 'd'); }
nums.seek(0); out = ""; for (local i = 0; i < 5; i++) out += nums.readn('f') + "|" + nums.readn('d') + " "; print(out + "\n");
nums.seek(0); nums.writen(3, 'l'); nums.seek(0); try { print(nums.readn('l') + "\n"); } catch (e) { print("l: " + e + "\n"); }
nums.close();
local empty = file("empty.txt", "w"); empty.close(); local e2 = file("empty.txt", "r"); print("empty eos " + e2.eos() + " len " + e2.len() + "\n"); try { e2.readn('b'); } catch (e) { print(e + "\n"); } e2.close();
