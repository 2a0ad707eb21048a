// Code emission for one function being compiled: instructions, jump
// patching, registers (locals below temporaries), constants and outers.
#pragma once

#include "opcodes.h"
#include "state.h"

#include <string>
#include <vector>

// Registers per function (0..255); 255 as the attributes operand of
// OP_NEWCLASS means "none", so an attribute table is never given it.
const int kMaxRegisters = 256;

struct LocalVar {
    Value name;
    int reg;
    int startPc;
    bool captured;
};

struct LoopCtx {
    std::vector<int> breaks;
    std::vector<int> continues;
    int nlocals;    // locals alive at the loop start
    int trapDepth;  // try blocks open at the loop start
    bool isSwitch;
};

class FuncState {
public:
    FuncState(SQSharedState *ss, FuncState *parent, const Value &source);

    SQSharedState *ss;
    FuncState *parent;
    SQFuncProto *proto;
    std::vector<LocalVar> locals;
    std::vector<LoopCtx> loops;
    SQTable *constIndex;
    int freeReg = 0;
    int maxReg = 0;
    // Registers counted as taken though unused: one for each ?: whose branch
    // is being compiled, where the result register is kept apart from the
    // branch's own, so nesting depth has the same limit in every position.
    int heldByTernaries = 0;
    int trapDepth = 0;
    int lastLabel = 0;
    int curLine = 0;

    int pc() const { return (int)proto->code.size(); }
    int emit(OpCode op, int a = 0, int b = 0, int c = 0, int d = 0);
    Instr &at(int pc) { return proto->code[(size_t)pc]; }
    // Marks the current position as a jump target (no peephole across it).
    int label() { lastLabel = pc(); return lastLabel; }
    int emitJump(OpCode op, int a = 0) { return emit(op, a, 0); }
    void patchTo(int jpc, int target) { at(jpc).b = target - (jpc + 1); }
    void patchHere(int jpc) { patchTo(jpc, label()); }
    void jumpBack(OpCode op, int target, int a = 0) { emit(op, a, target - (pc() + 1)); }

    int allocReg();
    // Every path that raises the register top comes here: locals set by a
    // plain move never pass through allocReg, and an instruction holds a
    // register number in 8 bits.
    void setFreeReg(int n) {
        if (n + heldByTernaries > kMaxRegisters) tooManyRegisters();
        freeReg = n;
        if (n > maxReg) maxReg = n;
    }
    [[noreturn]] void tooManyRegisters() const;
    int nlocals() const { return (int)locals.size(); }
    int declareLocal(const Value &name, int reg);
    int findLocal(const Value &name) const;
    void popLocals(int downTo);
    int constant(const Value &v);
    int findOuter(const Value &name);

    SQFuncProto *finish();
};
