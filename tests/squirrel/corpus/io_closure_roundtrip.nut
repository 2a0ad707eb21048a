// save compiled code to a file, load it back and run it
function program() {
  class Stack { items = null; constructor() { items = []; } function push(v) { items.push(v); return this; } function pop() { return items.pop(); } function _tostring() { local s = ""; foreach (v in items) s += v + ""; return s; } }
  local gen = function(n) { for (local i = 0; i < n; i++) yield i * i; };
  local st = Stack(); foreach (v in gen(5)) st.push(v);
  local f = function(x) { local t = { k = x, arr = [1.5, "hi", null, true] }; return t.k + t.arr[0] + t.arr[1]; };
  local out = st + "|" + f(2) + "|" + st.pop();
  try { throw { code = 3 }; } catch (e) { out += "|" + e.code; }
  switch (st.items.len()) { case 4: out += "|four"; break; default: out += "|other"; }
  out += "|" + (1 << 31) + 0x7fffffff + -0.5 + "|" + "tab\tnl\\n" + 'c';
  local fl = 0.0; for (local i = 0; i < 10; i++) fl += 0.1; out += "|" + fl;
  return out;
}
print(program() + "\n");
writeclosuretofile("saved.cnut", program);
local back = loadfile("saved.cnut");
print(back() + "\n");
print((back() == program()) + "\n");
local plain = file("plain.nut", "w"); foreach (c in "return [1, \"two\", 3.5].len() + vargv.len();") plain.writen(c, 'b'); plain.close();
print(loadfile("plain.nut")(1, 2) + " " + dofile("plain.nut") + "\n");
writeclosuretofile("plain.cnut", loadfile("plain.nut"));
print(dofile("plain.cnut") + "\n");
local info = back.getinfos(); print(info.name + " " + info.parameters.len() + "\n");
