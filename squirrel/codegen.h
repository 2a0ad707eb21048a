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

// What an expression being compiled stands for until it is needed in a
// register (discharged).
enum EKind { E_VOID, E_TEMP, E_LOCAL, E_OUTER, E_FIELD, E_GLOBAL, E_BASE };

struct Exp {
    EKind k = E_VOID;
    int reg = -1;    // TEMP/LOCAL value, FIELD object
    int key = -1;    // FIELD key register when !kconst
    int kidx = -1;   // FIELD/GLOBAL key constant
    bool kconst = false;
    int outer = -1;
    bool constant = false; // a value folded from the constant table
    bool baseThis = false; // base.f(): the call passes the current 'this'
    bool readOnly = false; // a member read through 'base' cannot be assigned
};

// Expression discharge and operator emission into the function being
// compiled (fs_): the parser holds expressions as Exp and asks for them here
// in a register, a given one or the next free one.
class CodeGen {
protected:
    FuncState *fs_ = nullptr;

    int localTop() const;
    bool isTemp(int r) const;
    void discharge(Exp &e);
    static Exp temp(int r);
    // A bare name, or a key read or stored through 'this' (register 0), that
    // the object lacks is looked for in the root table.
    static int rootFallback(const Exp &e);
    // obj.name with the name as a constant key
    Exp constField(int obj, const Value &name);
    int toAnyReg(Exp &e);
    int toNextReg(Exp &e);
    // Leaves the value of e in register target; registers above are freed.
    void toReg(Exp &e, int target);
    int loadConst(const Value &v);
    void emitLoad(int t, const Value &v);
    int keyReg(Exp &e);
    // Whether the last instruction computes R[r] and nothing else (its a is
    // a result register, opcodes.h), so that it can store into a local itself.
    bool canRetarget(int r);
    // R[t] = R[l] op R[r]; when R[r] is an integer constant loaded just
    // before, the constant goes into the instruction instead.
    void emitBinary(OpCode op, int t, int l, int r);
};
