local cases = [
 "/* a /* b */ return 1;", "/* a /* b */ */ return 2;", "return 3; // end", "return 4; # hash", "return \"/* not */\";", "return \"// not\";", "return 5 /**/ + /***/ 1;", "return /* \n */ 7;",
 "local _a1 = 1, __b = 2, c_3_ = 3; return _a1 + __b + c_3_;", "local a\u00e9 = 1; return 1;", "local $x = 1; return 1;", "return 1 // c\n + 1;", "return 2 /* c */\n* 3;",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" || typeof v == "bool" || typeof v == "float" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
