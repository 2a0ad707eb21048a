// A constant is defined once its statement has ended: a statement that fails
// to end leaves no constant behind, a later error in the same script does.
local ct = getconsttable();
try { compilestring("const A1 = 1 + 2;"); } catch (e) { print("error: " + e + "\n"); }
print("A1 " + ct.rawin("A1") + "\n");
try { compilestring("const A2 = 5 6;"); } catch (e) { print("error: " + e + "\n"); }
print("A2 " + ct.rawin("A2") + "\n");
try { compilestring("const A3 = 5; local x = ;"); } catch (e) { print("error: " + e + "\n"); }
print("A3 " + ct.rawin("A3") + " " + ct.A3 + "\n");
try { compilestring("enum E1 { a = 4 } local y = ;"); } catch (e) { print("error: " + e + "\n"); }
print("E1 " + ct.rawin("E1") + "\n");
compilestring("const A4 = \"four\"\nconst A5 = 5");
print(ct.A4 + " " + ct.A5 + "\n");
// expect: error: end of statement expected (; or lf)
// expect: A1 false
// expect: error: end of statement expected (; or lf)
// expect: A2 false
// expect: error: expression expected
// expect: A3 true 5
// expect: error: expression expected
// expect: E1 true
// expect: four 5
