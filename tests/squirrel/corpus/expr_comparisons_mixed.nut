class P {} local a = P(), b = P();
function t(n, f) { try { print(n + " -> " + f() + "\n"); } catch (e) { print(n + " !! " + e + "\n"); } }
t("inst ==", @() a == b); t("inst == self", @() a == a); t("inst <", @() a < b); t("inst <=>", @() (a <=> a));
t("sort insts", function() { local x = [a, b]; x.sort(); return "sorted"; });
t("sort mixed", function() { local x = [1, "a", 2.5]; x.sort(); return "sorted"; });
t("sort nulls", function() { local x = [null, 1]; x.sort(); return x[0]; });
t("null < 1", @() null < 1); t("null == 0", @() null == 0); t("1 < null", @() 1 < null); t("null <=> null", @() null <=> null);
t("str < int", @() "10" < 9); t("bool < bool", @() false < true); t("bool <=> bool", @() true <=> false); t("bool < int", @() true < 2);
t("arr == arr", @() [1] == [1]); t("tbl != tbl", @() {} != {}); t("fn == fn", @() print == print);
t("float == int big", @() 2147483647 == 2147483647.0); t("float < int", @() 2147483520.0 < 2147483647);
t("class ==", @() P == P);
t("gen cmp", function() { local g = (function() { yield 1; })(); return g == g; });
