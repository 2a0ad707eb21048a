local kws = ["while", "do", "if", "else", "break", "continue", "return", "null", "function", "local", "for", "foreach", "in", "typeof", "base", "delete", "try", "catch", "throw", "clone", "yield", "resume", "switch", "case", "default", "this", "class", "extends", "constructor", "instanceof", "true", "false", "static", "enum", "const", "__LINE__", "__FILE__", "rawcall"];
foreach (k in kws) {
  local res = [];
  foreach (tpl in ["local t = { %K = 1 }; return t.%K;", "local t = {}; t.%K <- 2; return t[\"%K\"];", "local t = { [\"%K\"] = 3 }; return t.%K;", "class C { %K = 4 } return C().%K;", "local %K = 5; return %K;", "function %K() { return 6; } return 6;", "return { \"%K\": 7 }[\"%K\"];"]) {
    local src = ""; local i = 0; while (true) { local j = tpl.find("%K", i); if (j == null) { src += tpl.slice(i); break; } src += tpl.slice(i, j) + k; i = j + 2; }
    local r; try { local v = compilestring(src)(); r = typeof v == "integer" ? "" + v : typeof v; } catch (e) { r = "E"; }
    res.push(r);
  }
  print(k + ": " + res.reduce(@(a, b) a + " " + b) + "\n");
}
print(__LINE__ + " " + __FILE__ + "\n");
