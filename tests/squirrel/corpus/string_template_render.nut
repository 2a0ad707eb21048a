// template rendering with placeholders and filters
function render(tpl, ctx) {
  local out = "", i = 0;
  while (i < tpl.len()) {
    local s = tpl.find("{{", i); if (s == null) { out += tpl.slice(i); break; }
    out += tpl.slice(i, s); local e = tpl.find("}}", s); if (e == null) throw "unclosed tag at " + s;
    local expr = tpl.slice(s + 2, e), parts = [], cur = "";
    foreach (c in expr + "|") { if (c == '|') { parts.push(cur); cur = ""; } else if (c != ' ') cur += c.tochar(); }
    local val = ctx; foreach (key in split(parts[0], ".")) { if (typeof val == "array") key = key.tointeger(); if (!(key in val)) { val = "<" + parts[0] + "?>"; break; } val = val[key]; }
    for (local k = 1; k < parts.len(); k++) { switch (parts[k]) { case "upper": val = ("" + val).toupper(); break; case "len": val = val.len(); break; case "double": val = val * 2; break; default: val = "<bad filter " + parts[k] + ">"; } }
    out += val; i = e + 2;
  }
  return out;
}
function split(s, sep) { local r = [], i = 0; while (true) { local j = s.find(sep, i); if (j == null) { r.push(s.slice(i)); return r; } r.push(s.slice(i, j)); i = j + sep.len(); } }
local ctx = { user = { name = "ada", langs = ["squirrel", "c"] }, count = 21, title = "report" };
foreach (t in ["Hello {{user.name|upper}}!", "{{title}}: {{count|double}} items", "langs: {{user.langs.0}}, {{user.langs.1|upper}} ({{user.langs|len}})", "missing {{user.age}}", "{{count|weird}}", "no tags", "{{ spaced . name }}", "broken {{tag"]) {
  try { print(render(t, ctx) + "\n"); } catch (e) { print("error: " + e + "\n"); }
}
