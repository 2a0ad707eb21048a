// getstackinfos(1) is the caller; a missing level gives null.
function who() { return getstackinfos(1).func + ":" + getstackinfos(2).func; }
function outer() { return who(); }
print(outer() + " " + (getstackinfos(99) == null) + "\n");
// expect: who:outer true
