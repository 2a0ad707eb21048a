// print adds nothing; several prints form one line.
print(1); print(2.5); print(true); print(null == null); print("\n");
// expect: 12.5truetrue
