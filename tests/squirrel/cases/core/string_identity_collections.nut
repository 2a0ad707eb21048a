// Strings stay one object per text (== compares them by identity) through
// collections that free a few strings among many that live and many among
// few: a text made again after its neighbours in the intern table died is
// the same string.
// (A collection at every step, as the sanitizer build makes, leaves no
// collection of many among few, and 200,000 of them outlast the timeout.)
// sanitizers: no gc stress
function same(list, prefix) {
    local n = 0;
    foreach (i, s in list) if (prefix + i == s) n++;
    return n;
}
local names = [];
for (local i = 0; i < 100000; i++) names.push("n" + i);
foreach (s in names) local part = s.slice(1); // garbage among many live strings
print(same(names, "n") + "\n");
names = null;
local few = [];
for (local i = 0; i < 100000; i++) {
    local garbage = "g" + i; // much garbage, little alive, kept strings among it
    if (i % 1000 == 0) few.push("w" + few.len());
}
collectgarbage();
print(same(few, "w") + "\n");
// expect: 100000
// expect: 100
