// newmember adds a member, static when asked.
class C {}
C.newmember("x", 10);
C.rawnewmember("s", 20, null, true);
print(C().x + " " + C.s + " " + C.rawin("x") + "\n");
// expect: 10 20 true
