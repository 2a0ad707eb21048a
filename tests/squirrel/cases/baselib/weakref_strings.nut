// Strings are referenced values: weakref() of one is a weak reference;
// numbers and bools are their own weak reference.
local w = ("ab").weakref();
print(typeof w + " " + w.ref() + " " + typeof (1).weakref() + " " + typeof (true).weakref() + "\n");
// expect: weakref ab integer bool
