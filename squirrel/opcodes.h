// The instruction set: one list, expanded by the compiler, the loader of
// compiled files, the VM and the disassembler. Each instruction has fields
// a, c, d (8 bits) and b (32 bits); R[x] is register x of the current frame,
// K[x] constant x. Compiled files store the numbers: new instructions go at
// the end. An operator with an integer constant on its right takes it in b
// (ADDI, SUBI, ..., GEI); it behaves exactly as its register form with that
// integer.
//
// X(name, a, b, c, d, register form, meaning): a to d say what each field
// holds (OperandKind below); the register form is the instruction itself,
// or for an operator with an integer constant the one taking a register.
#pragma once

#include <cstdint>

#define SQ_OPCODES(X) \
    X(LOADK,         DST,  CONST,  NONE,     NONE, LOADK,         "R[a] = K[b]") \
    X(LOADINT,       DST,  INT,    NONE,     NONE, LOADINT,       "R[a] = b") \
    X(LOADFLOAT,     DST,  INT,    NONE,     NONE, LOADFLOAT,     "R[a] = float bits b") \
    X(LOADBOOL,      DST,  INT,    NONE,     NONE, LOADBOOL,      "R[a] = b != 0") \
    X(LOADNULL,      DSTS, NONE,   COUNT,    NONE, LOADNULL,      "R[a .. a+c-1] = null") \
    X(MOVE,          DST,  REG,    NONE,     NONE, MOVE,          "R[a] = R[b]") \
    X(LOADROOT,      DST,  NONE,   NONE,     NONE, LOADROOT,      "R[a] = root table") \
    X(GETOUTER,      DST,  OUTER,  NONE,     NONE, GETOUTER,      "R[a] = outer b") \
    X(SETOUTER,      REG,  OUTER,  NONE,     NONE, SETOUTER,      "outer b = R[a]") \
    X(GET,           DST,  REG,    REG,      FLAG, GET,           "R[a] = R[b][R[c]]; d: fall back to the root table") \
    X(GETK,          DST,  CONST,  REG,      FLAG, GETK,          "R[a] = R[c][K[b]]; d: fall back to the root table") \
    X(SET,           REG,  REG,    REG,      FLAG, SET,           "R[a][R[b]] = R[c]; d: fall back to the root table") \
    X(NEWSLOT,       REG,  REG,    REG,      NONE, NEWSLOT,       "R[a][R[b]] <- R[c]") \
    X(NEWMEMBER,     REG,  REG2,   REG,      FLAG, NEWMEMBER,     "class R[a]: R[b&255] <- R[c]; d&1 static, d&2 attrs R[b>>8]") \
    X(DELETE,        DST,  REG,    REG,      NONE, DELETE,        "R[a] = delete R[b][R[c]]") \
    X(ADD,           DST,  REG,    REG,      NONE, ADD,           "R[a] = R[b] + R[c]") \
    X(SUB,           DST,  REG,    REG,      NONE, SUB,           "R[a] = R[b] - R[c]") \
    X(MUL,           DST,  REG,    REG,      NONE, MUL,           "R[a] = R[b] * R[c]") \
    X(DIV,           DST,  REG,    REG,      NONE, DIV,           "R[a] = R[b] / R[c]") \
    X(MOD,           DST,  REG,    REG,      NONE, MOD,           "R[a] = R[b] % R[c]") \
    X(ADDI,          DST,  INT,    REG,      NONE, ADD,           "R[a] = R[c] + b") \
    X(BAND,          DST,  REG,    REG,      NONE, BAND,          "R[a] = R[b] & R[c]") \
    X(BOR,           DST,  REG,    REG,      NONE, BOR,           "R[a] = R[b] | R[c]") \
    X(BXOR,          DST,  REG,    REG,      NONE, BXOR,          "R[a] = R[b] ^ R[c]") \
    X(SHL,           DST,  REG,    REG,      NONE, SHL,           "R[a] = R[b] << R[c]") \
    X(SHR,           DST,  REG,    REG,      NONE, SHR,           "R[a] = R[b] >> R[c]") \
    X(USHR,          DST,  REG,    REG,      NONE, USHR,          "R[a] = R[b] >>> R[c]") \
    X(EQ,            DST,  REG,    REG,      NONE, EQ,            "R[a] = R[b] == R[c]") \
    X(NE,            DST,  REG,    REG,      NONE, NE,            "R[a] = R[b] != R[c]") \
    X(LT,            DST,  REG,    REG,      NONE, LT,            "R[a] = R[b] < R[c]") \
    X(LE,            DST,  REG,    REG,      NONE, LE,            "R[a] = R[b] <= R[c]") \
    X(GT,            DST,  REG,    REG,      NONE, GT,            "R[a] = R[b] > R[c]") \
    X(GE,            DST,  REG,    REG,      NONE, GE,            "R[a] = R[b] >= R[c]") \
    X(CMP3,          DST,  REG,    REG,      NONE, CMP3,          "R[a] = R[b] <=> R[c]") \
    X(NOT,           DST,  REG,    NONE,     NONE, NOT,           "R[a] = !R[b]") \
    X(NEG,           DST,  REG,    NONE,     NONE, NEG,           "R[a] = -R[b]") \
    X(BNOT,          DST,  REG,    NONE,     NONE, BNOT,          "R[a] = ~R[b]") \
    X(JMP,           NONE, JUMP,   NONE,     NONE, JMP,           "pc += b") \
    X(JZ,            REG,  JUMP,   NONE,     NONE, JZ,            "if !R[a] pc += b") \
    X(JNZ,           REG,  JUMP,   NONE,     NONE, JNZ,           "if R[a] pc += b") \
    X(CALL,          CALL, NONE,   NARGS,    NONE, CALL,          "R[a] = R[a](R[a+1] .. R[a+c])") \
    X(TAILCALL,      CALL, NONE,   NARGS,    NONE, TAILCALL,      "return R[a](R[a+1] .. R[a+c])") \
    X(RETURN,        REG,  NONE,   NONE,     FLAG, RETURN,        "return R[a]; d: return null") \
    X(CLOSURE,       DST,  PROTO,  DEFAULTS, NONE, CLOSURE,       "R[a] = closure of proto b, defaults R[c ..]") \
    X(NEWTABLE,      DST,  NONE,   NONE,     NONE, NEWTABLE,      "R[a] = {}") \
    X(NEWARRAY,      DST,  SIZE,   NONE,     NONE, NEWARRAY,      "R[a] = [] with capacity b") \
    X(APPEND,        REG,  REG,    NONE,     NONE, APPEND,        "R[a].append(R[b])") \
    X(NEWCLASS,      DST,  OPTREG, OPTREG,   NONE, NEWCLASS,      "R[a] = class : R[b] (-1 none), attrs R[c] (255 none)") \
    X(TYPEOF,        DST,  REG,    NONE,     NONE, TYPEOF,        "R[a] = typeof R[b]") \
    X(INSTANCEOF,    DST,  REG,    REG,      NONE, INSTANCEOF,    "R[a] = R[b] instanceof R[c]") \
    X(IN,            DST,  REG,    REG,      NONE, IN,            "R[a] = R[b] in R[c]") \
    X(CLONE,         DST,  REG,    NONE,     NONE, CLONE,         "R[a] = clone R[b]") \
    X(FOREACH,       ITER, JUMP,   NONE,     NONE, FOREACH,       "R[a+2], R[a+3] = next of R[a] (iter R[a+1]), or pc += b") \
    X(POSTFOREACH,   REG,  JUMP,   NONE,     NONE, POSTFOREACH,   "if R[a] is a finished generator pc += b") \
    X(YIELD,         REG,  NONE,   NONE,     FLAG, YIELD,         "yield R[a]; d: yield null") \
    X(RESUME,        DST,  REG,    NONE,     NONE, RESUME,        "R[a] = resume R[b]") \
    X(THROW,         REG,  NONE,   NONE,     NONE, THROW,         "throw R[a]") \
    X(PUSHTRAP,      REG,  JUMP,   NONE,     NONE, PUSHTRAP,      "try: on error R[a] = exception, pc += b") \
    X(POPTRAP,       NONE, NONE,   COUNT,    NONE, POPTRAP,       "drop c try blocks") \
    X(GETBASE,       DST,  NONE,   NONE,     NONE, GETBASE,       "R[a] = base class of the running method") \
    X(CLOSEOUTERS,   REG,  NONE,   NONE,     NONE, CLOSEOUTERS,   "close captured variables at R[a] and above") \
    X(LINE,          NONE, INT,    NONE,     NONE, LINE,          "debug hook: line event for line b") \
    X(SUBI,          DST,  INT,    REG,      NONE, SUB,           "R[a] = R[c] - b") \
    X(MULI,          DST,  INT,    REG,      NONE, MUL,           "R[a] = R[c] * b") \
    X(DIVI,          DST,  INT,    REG,      NONE, DIV,           "R[a] = R[c] / b") \
    X(MODI,          DST,  INT,    REG,      NONE, MOD,           "R[a] = R[c] % b") \
    X(BANDI,         DST,  INT,    REG,      NONE, BAND,          "R[a] = R[c] & b") \
    X(BORI,          DST,  INT,    REG,      NONE, BOR,           "R[a] = R[c] | b") \
    X(BXORI,         DST,  INT,    REG,      NONE, BXOR,          "R[a] = R[c] ^ b") \
    X(SHLI,          DST,  INT,    REG,      NONE, SHL,           "R[a] = R[c] << b") \
    X(SHRI,          DST,  INT,    REG,      NONE, SHR,           "R[a] = R[c] >> b") \
    X(USHRI,         DST,  INT,    REG,      NONE, USHR,          "R[a] = R[c] >>> b") \
    X(EQI,           DST,  INT,    REG,      NONE, EQ,            "R[a] = R[c] == b") \
    X(NEI,           DST,  INT,    REG,      NONE, NE,            "R[a] = R[c] != b") \
    X(LTI,           DST,  INT,    REG,      NONE, LT,            "R[a] = R[c] < b") \
    X(LEI,           DST,  INT,    REG,      NONE, LE,            "R[a] = R[c] <= b") \
    X(GTI,           DST,  INT,    REG,      NONE, GT,            "R[a] = R[c] > b") \
    X(GEI,           DST,  INT,    REG,      NONE, GE,            "R[a] = R[c] >= b") \
    X(CALLLOCAL,     CALL, NONE,   NARGS,    REG,  CALLLOCAL,     "R[a] = R[d](R[a] .. R[a+c-1]), R[d] a local") \
    X(TAILCALLLOCAL, CALL, NONE,   NARGS,    REG,  TAILCALLLOCAL, "return R[d](R[a] .. R[a+c-1]), R[d] a local")

enum OpCode {
#define SQ_OP_ENUM(name, ...) OP_##name,
    // The macro is passed by name and called inside the list, so it has to take exactly two
    // arguments, the name and the text. Another macro given to the same list yields its rows in
    // the same order, so an array built that way can be indexed by OpCode. The helper is needed
    // for this one expansion only and is undefined right after it.
    SQ_OPCODES(SQ_OP_ENUM)
#undef SQ_OP_ENUM
    OP_COUNT
};

// What a field of an instruction holds. The loader checks every field of a
// compiled file by its kind, so no instruction reaches the VM with an operand
// outside its function's registers, constants, outers, prototypes or code.
enum OperandKind : uint8_t {
    OPK_NONE,     // unused
    OPK_DST,      // the result register, written once the operands are read:
                  // the compiler may retarget the instruction to another one
    OPK_DSTS,     // result registers R[a .. a+c-1], c their count
    OPK_REG,      // a register read (or the object stored into)
    OPK_OPTREG,   // a register or none (-1 in b, 255 in an 8-bit field)
    OPK_REG2,     // two registers, in bits 0-7 and 8-15
    OPK_CALL,     // the called function and its result, arguments above it (c)
    OPK_ITER,     // R[a .. a+3]: container, iterator, key, value
    OPK_CONST,    // index into the constant table
    OPK_OUTER,    // index of an outer variable
    OPK_PROTO,    // index of a nested function's prototype
    OPK_DEFAULTS, // first of the registers holding that prototype's defaults
    OPK_JUMP,     // offset from the next instruction, to an instruction
    OPK_NARGS,    // argument count, 'this' included: at least 1
    OPK_COUNT,    // a count that names no register
    OPK_SIZE,     // capacity to reserve: never more than the code's length
    OPK_INT,      // an integer: constant, float bits, line
    OPK_FLAG,     // option bits
};

struct OpFormat {
    OperandKind a, b, c, d;
    uint8_t registerForm;
};

inline constexpr OpFormat kOpFormats[OP_COUNT] = {
#define SQ_OP_FORMAT(name, a, b, c, d, form, doc) {OPK_##a, OPK_##b, OPK_##c, OPK_##d, OP_##form},
    SQ_OPCODES(SQ_OP_FORMAT)
#undef SQ_OP_FORMAT
};

// The register form of an operator taking an integer constant (ADD for
// ADDI); any other instruction is its own.
constexpr int registerForm(int op) { return kOpFormats[op].registerForm; }

// The form of a register operator that takes an integer constant on its
// right (ADDI for ADD); OP_COUNT where there is none.
constexpr int immediateForm(int op) {
    for (int k = 0; k < OP_COUNT; k++)
        if (k != op && kOpFormats[k].registerForm == op) return k;
    return OP_COUNT;
}

