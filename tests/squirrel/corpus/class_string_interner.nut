// string table with interned ids, reference counting by hand and a report sorted several ways
class Interner { ids = null; names = null; constructor() { ids = {}; names = []; } function id(s) { if (s in ids) return ids[s]; ids[s] <- names.len(); names.push(s); return names.len() - 1; } function name(i) { return names[i]; } }
local intern = Interner(), refs = [];
local text = "to be or not to be that is the question whether tis nobler in the mind to suffer the slings and arrows of outrageous fortune";
local word = "";
foreach (c in text + " ") { if (c == ' ') { if (word.len()) { local i = intern.id(word); if (i >= refs.len()) refs.push(0); refs[i]++; } word = ""; } else word += c.tochar(); }
print(intern.names.len() + " distinct of " + refs.reduce(@(a, b) a + b) + " words\n");
local idx = []; foreach (i, n in intern.names) idx.push(i);
idx.sort(@(a, b) refs[b] <=> refs[a] || intern.name(a) <=> intern.name(b));
local s = ""; foreach (i in idx.slice(0, 8)) s += intern.name(i) + "=" + refs[i] + " "; print(s + "\n");
idx.sort(@(a, b) intern.name(a).len() <=> intern.name(b).len() || a <=> b);
s = ""; foreach (i in idx.slice(-5)) s += intern.name(i) + " "; print(s + "\n");
idx.sort(@(a, b) intern.name(b) <=> intern.name(a)); print(intern.name(idx[0]) + " .. " + intern.name(idx.top()) + "\n");
