// tochar keeps the low 8 bits; bool and float work too.
print((0x141).tochar() + (66.7).tochar() + "\n");
// expect: AB
