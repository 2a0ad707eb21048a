// string and number delegate walk with edge arguments
function t(name, f) { try { local r = f(); print(name + " -> [" + r + "] " + typeof r + "\n"); } catch (e) { print(name + " !! " + e + "\n"); } }
local s = "Hello, World";
t("len", @() s.len()); t("slice(0)", @() s.slice(0)); t("slice(-5)", @() s.slice(-5)); t("slice(5,5)", @() s.slice(5, 5)); t("slice(12)", @() s.slice(12)); t("slice(13)", @() s.slice(13)); t("slice(-13)", @() s.slice(-13)); t("slice(4,2)", @() s.slice(4, 2));
t("find(o)", @() s.find("o")); t("find(o,5)", @() s.find("o", 5)); t("find(o,100)", @() s.find("o", 100)); t("find(o,-1)", @() s.find("o", -1)); t("find empty", @() s.find("")); t("find empty end", @() s.find("", 12)); t("find longer", @() "ab".find("abc"));
t("toupper", @() s.toupper()); t("tolower", @() s.tolower()); t("tointeger", @() "  -12xyz".tointeger()); t("tofloat", @() "3.5e2kg".tofloat()); t("tostring", @() s.tostring());
t("empty tointeger", @() "".tointeger()); t("empty tofloat", @() "".tofloat()); t("sign only", @() "-".tointeger()); t("hex prefix base16", @() "0x1f".tointeger(16)); t("base 1", @() "1".tointeger(1)); t("base 37", @() "1".tointeger(37)); t("base 2 bad digit", @() "1021".tointeger(2));
t("int tostring", @() (-42).tostring()); t("int tofloat", @() (7).tofloat()); t("int tochar", @() (72).tochar()); t("int tochar 0 len", @() (0).tochar().len()); t("int tochar neg", @() (-1).tochar().len()); t("int tointeger", @() (5).tointeger());
t("float tostring", @() (2.50).tostring()); t("float tointeger", @() (-2.5).tointeger()); t("float tochar", @() (66.9).tochar()); t("float tofloat", @() (1.25).tofloat());
t("bool tostring", @() true.tostring()); t("bool tointeger", @() false.tointeger()); t("bool tofloat", @() true.tofloat());
t("weakref of str", @() s.weakref().ref());
t("index neg", @() s[-1]); t("index past", @() s[12]); t("char compare", @() s[0] == 'H');
t("concat num first", @() 1 + 2 + s); t("concat chain", @() s + 1 + 2);
t("string in string", @() "ell" in s); t("int in string", @() 1 in s); t("out of range in string", @() 50 in s);
