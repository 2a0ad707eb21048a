local ct = getconsttable();
foreach (i, src in ["enum Q1 { a = 1 b = 2 }", "enum Q2 { a = x }", "enum Q3 { a, b } 5 6", "enum Q4 { a = 1, a = 2 }", "enum Q5 { a = 1.5, b }", "enum Q6 { a = \"s\", b }", "const Q7 = 1 const Q8 = 2", "enum Q9 { a }; enum Q9 { b }"]) {
  try { compilestring(src); print(i + " ok\n"); } catch (e) { print(i + " error: " + e + "\n"); }
}
foreach (n in ["Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9"]) print(n + "=" + ct.rawin(n) + (ct.rawin(n) && typeof ct[n] == "table" ? "(" + ct[n].len() + ")" : "") + " ");
print("\n");
