local cases = [
 "local x = 1\n+ 2\nreturn x;", "local x = 1 +\n2\nreturn x;", "function f() { return\n5; } return f();", "local a = [10, 20]\nlocal i = 1\nreturn a\n[i];",
 "local f = @(x) x * 2\nreturn f\n(4);", "local t = { k = 3 }\nreturn t\n.k;", "local s = \"a\"\n\"b\"\nreturn s;", "local x = 5\n-1\nreturn x;",
 "local x = 1; x\n++\nreturn x;", "local x = 1; ++\nx; return x;", "local a = 1, b = 2\nlocal c = a\n<b\nreturn c;", "local c = true\n? 1\n: 2\nreturn c;",
 "local v = [1,\n2,\n3\n]; return v.len();", "local v = {\na = 1\nb = 2\n}; return v.b;", "local v = {\na = 1,\nb = 2,\n}; return v.b;", "if (1)\nreturn 7\nelse\nreturn 8", 
 "local i = 0; while\n(i < 3)\ni++\nreturn i;", "local f = function\n(a)\n{ return a; }; return f(9);", "class\nK\n{\nx = 1\n}\nreturn K().x;", "return typeof\n1;",
 "local x = 2; return x\n*\n3;", "local x = 1; x =\n2\nreturn x;", "local x = [1]; x\n.push(2)\nreturn x.len();", "local r = 0; foreach\n(v\nin\n[1, 2])\nr += v\nreturn r;",
 "return 1 // comment\n+ 1;", "return 1 /* c */ + /* d */ 2;", "return /*\n*/ 3;", "local x = 1 # hash\nreturn x;",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" || typeof v == "bool" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
