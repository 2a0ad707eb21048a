// The instruction set: one list, expanded by the compiler, the VM and the
// disassembler. Each instruction has fields a, c, d (8 bits) and b (32 bits);
// R[x] is register x of the current frame, K[x] constant x. Compiled files
// store the numbers: new instructions go at the end. An operator with an
// integer constant on its right takes it in b (ADDI, SUBI, ..., GEI); it
// behaves exactly as the register form with that integer.
#pragma once

#define SQ_OPCODES(X)                                                        \
    X(LOADK, "R[a] = K[b]")                                                  \
    X(LOADINT, "R[a] = b")                                                   \
    X(LOADFLOAT, "R[a] = float bits b")                                      \
    X(LOADBOOL, "R[a] = b != 0")                                             \
    X(LOADNULL, "R[a .. a+c-1] = null")                                      \
    X(MOVE, "R[a] = R[b]")                                                   \
    X(LOADROOT, "R[a] = root table")                                         \
    X(GETOUTER, "R[a] = outer b")                                            \
    X(SETOUTER, "outer b = R[a]")                                            \
    X(GET, "R[a] = R[b][R[c]]; d: fall back to the root table")              \
    X(GETK, "R[a] = R[c][K[b]]; d: fall back to the root table")             \
    X(SET, "R[a][R[b]] = R[c]; d: fall back to the root table")              \
    X(NEWSLOT, "R[a][R[b]] <- R[c]")                                         \
    X(NEWMEMBER, "class R[a][R[b]] <- R[c]; d&1 static, d&2 attrs R[c+1]")  \
    X(DELETE, "R[a] = delete R[b][R[c]]")                                    \
    X(ADD, "R[a] = R[b] + R[c]")                                             \
    X(SUB, "R[a] = R[b] - R[c]")                                             \
    X(MUL, "R[a] = R[b] * R[c]")                                             \
    X(DIV, "R[a] = R[b] / R[c]")                                             \
    X(MOD, "R[a] = R[b] % R[c]")                                             \
    X(ADDI, "R[a] = R[c] + b")                                               \
    X(BAND, "R[a] = R[b] & R[c]")                                            \
    X(BOR, "R[a] = R[b] | R[c]")                                             \
    X(BXOR, "R[a] = R[b] ^ R[c]")                                            \
    X(SHL, "R[a] = R[b] << R[c]")                                            \
    X(SHR, "R[a] = R[b] >> R[c]")                                            \
    X(USHR, "R[a] = R[b] >>> R[c]")                                          \
    X(EQ, "R[a] = R[b] == R[c]")                                             \
    X(NE, "R[a] = R[b] != R[c]")                                             \
    X(LT, "R[a] = R[b] < R[c]")                                              \
    X(LE, "R[a] = R[b] <= R[c]")                                             \
    X(GT, "R[a] = R[b] > R[c]")                                              \
    X(GE, "R[a] = R[b] >= R[c]")                                             \
    X(CMP3, "R[a] = R[b] <=> R[c]")                                          \
    X(NOT, "R[a] = !R[b]")                                                   \
    X(NEG, "R[a] = -R[b]")                                                   \
    X(BNOT, "R[a] = ~R[b]")                                                  \
    X(JMP, "pc += b")                                                        \
    X(JZ, "if !R[a] pc += b")                                                \
    X(JNZ, "if R[a] pc += b")                                                \
    X(CALL, "R[a] = R[a](R[a+1] .. R[a+c])")                                 \
    X(TAILCALL, "return R[a](R[a+1] .. R[a+c])")                             \
    X(RETURN, "return R[a]; d: return null")                                 \
    X(CLOSURE, "R[a] = closure of proto b, defaults R[c ..]")                \
    X(NEWTABLE, "R[a] = {}")                                                 \
    X(NEWARRAY, "R[a] = [] with capacity b")                                 \
    X(APPEND, "R[a].append(R[b])")                                           \
    X(NEWCLASS, "R[a] = class extends R[b] (b<0: none), attrs R[c] (255 none)") \
    X(TYPEOF, "R[a] = typeof R[b]")                                          \
    X(INSTANCEOF, "R[a] = R[b] instanceof R[c]")                             \
    X(IN, "R[a] = R[b] in R[c]")                                             \
    X(CLONE, "R[a] = clone R[b]")                                            \
    X(FOREACH, "next of R[a] (iter R[a+1]) into R[a+2], R[a+3], else pc += b") \
    X(POSTFOREACH, "if R[a] is a finished generator pc += b")                \
    X(YIELD, "yield R[a]; d: yield null")                                    \
    X(RESUME, "R[a] = resume R[b]")                                          \
    X(THROW, "throw R[a]")                                                   \
    X(PUSHTRAP, "try: on error R[a] = exception, pc += b")                   \
    X(POPTRAP, "drop c try blocks")                                          \
    X(GETBASE, "R[a] = base class of the running method")                   \
    X(CLOSEOUTERS, "close captured variables at R[a] and above")            \
    X(LINE, "debug hook: line event for line b")                             \
    X(SUBI, "R[a] = R[c] - b")                                               \
    X(MULI, "R[a] = R[c] * b")                                               \
    X(DIVI, "R[a] = R[c] / b")                                               \
    X(MODI, "R[a] = R[c] % b")                                               \
    X(BANDI, "R[a] = R[c] & b")                                              \
    X(BORI, "R[a] = R[c] | b")                                               \
    X(BXORI, "R[a] = R[c] ^ b")                                              \
    X(SHLI, "R[a] = R[c] << b")                                              \
    X(SHRI, "R[a] = R[c] >> b")                                              \
    X(USHRI, "R[a] = R[c] >>> b")                                            \
    X(EQI, "R[a] = R[c] == b")                                               \
    X(NEI, "R[a] = R[c] != b")                                               \
    X(LTI, "R[a] = R[c] < b")                                                \
    X(LEI, "R[a] = R[c] <= b")                                               \
    X(GTI, "R[a] = R[c] > b")                                                \
    X(GEI, "R[a] = R[c] >= b")                                               \
    X(CALLLOCAL, "R[a] = R[d](R[a] .. R[a+c-1]), R[d] a local")              \
    X(TAILCALLLOCAL, "return R[d](R[a] .. R[a+c-1]), R[d] a local")

enum OpCode {
#define SQ_OP_ENUM(name, doc) OP_##name,
    SQ_OPCODES(SQ_OP_ENUM)
#undef SQ_OP_ENUM
    OP_COUNT
};
