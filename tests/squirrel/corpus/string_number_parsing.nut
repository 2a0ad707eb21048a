// strings: tokenising numbers of many forms and converting
local inputs = ["42", "-17", "+5", "3.14", "-0.001", "1e5", "2.5E-3", "0x1F", "0777", "1_000", "12abc", "abc", "", " 7", "7 ", "9999999999", "-9999999999", "1.", ".5", "-.5", "1e", "inf", "nan", "0", "-0", "00012", "3.999999999"];
foreach (s in inputs) { local i = null, f = null; try { i = s.tointeger(); } catch (e) { i = "E(" + e + ")"; } try { f = s.tofloat(); } catch (e) { f = "E(" + e + ")"; } print("[" + s + "] int=" + i + " float=" + f + "\n"); }
foreach (b in [2, 8, 10, 16, 36]) { try { print(b + ": " + "1010".tointeger(b) + " " + "zz".tointeger(b) + " " + "-11".tointeger(b) + "\n"); } catch (e) { print(b + " E " + e + "\n"); } }
