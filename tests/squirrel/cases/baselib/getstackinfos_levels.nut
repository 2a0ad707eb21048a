// getstackinfos(1) is the caller; a missing level gives null. (outer keeps its
// frame: `return who();` would be a tail call that replaces it.)
function who() { return getstackinfos(1).func + ":" + getstackinfos(2).func; }
function outer() { local r = who(); return r; }
print(outer() + " " + (getstackinfos(99) == null) + "\n");
// expect: who:outer true
