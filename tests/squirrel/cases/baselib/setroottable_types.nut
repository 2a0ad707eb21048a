// setroottable and setconsttable take only tables, with their own error texts.
foreach (f in [setroottable, setconsttable]) {
    foreach (x in [1, [], "t"]) {
        try { f(x); } catch (e) print(e + "\n");
    }
}
print((setconsttable(getconsttable()) == getconsttable()) + "\n");
// expect: ivalid type
// expect: ivalid type
// expect: ivalid type
// expect: ivalid type, expected table
// expect: ivalid type, expected table
// expect: ivalid type, expected table
// expect: true
// A null root table would leave later global lookups without a table: refused.
try { setroottable(null); } catch (e) print(e + "\n");
print(typeof getroottable() + "\n");
// expect: ivalid type
// expect: table
