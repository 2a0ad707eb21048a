local cases = [
 "switch (2) { case 1 ? 2 : 3: return \"tern\"; } return \"none\";",
 "switch (5) { default: return \"d\"; case 5: return \"five\"; } return 0;",
 "local r = \"\"; switch (1) { case 1: { r += \"blk\"; } case 2: r += \"2\"; } return r;",
 "local r = 0; switch (1) { case 1: switch (2) { case 2: r = 22; break; } r += 1; break; } return r;",
 "switch (1) { case 1: local a = 1; case 2: local a = 2; return a; } return 0;",
 "local r = 0; for (local i = 0; i < 3; i++) { switch (i) { case 1: continue; } r += 10; } return r;",
 "local r = 0; while (true) { switch (r) { case 3: break; default: r++; continue; } break; } return r;",
 "switch (\"a\" + \"b\") { case \"ab\": return \"concat\"; } return 0;",
 "local x = 3; switch (x) { case x: return \"self\"; } return 0;",
 "switch (1) { case 1: case 1: return \"dup\"; } return 0;",
 "switch (null) { case null: return \"null\"; } return 0;",
 "switch ([1]) { case [1]: return \"arr\"; default: return \"noarr\"; }",
 "local t = {}; switch (t) { case t: return \"same\"; } return 0;",
 "switch (1.0) { case 1: return \"int1\"; } return 0;",
 "switch (1) { } return \"empty\";",
 "switch (1) { default: } return \"emptydefault\";",
 "local f = function() { switch (1) { case 1: return \"inner\"; } }; return f();",
 "switch (1) { case 1: break; break; } return \"twobreaks\";",
 "local r = []; foreach (v in [1, 2, 3]) switch (v) { case 2: r.push(\"two\"); break; default: r.push(v); } return r.len();",
];
foreach (i, src in cases) {
  local r; try { local f = compilestring(src); try { local v = f(); r = "ran " + typeof v + " " + (typeof v == "integer" || typeof v == "string" ? v : ""); } catch (e2) { r = "RUNERR " + e2; } } catch (e) { r = "ERR " + e; }
  print(i + " " + r + "\n");
}
