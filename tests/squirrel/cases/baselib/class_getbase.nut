// getbase returns the base class, or null for a class without one.
class A {}
class B extends A {}
print((B.getbase() == A) + " " + (A.getbase() == null) + "\n");
// expect: true true
