/*
 * Builds the bytecode of one function: FuncState hands out registers, constants and outer slots
 * and appends instructions to its SQFuncProto, while CodeGen turns a pending Exp into instructions
 * through fs_. An Exp costs no code until discharge puts its value in a register; the toReg family
 * then decides which register that is. Registers work as a stack, locals below temporaries, with
 * freeReg as the top, so callers release temporaries by lowering it. The peephole steps look back
 * at the last instruction and stop at lastLabel. finish closes the function once its body is
 * emitted.
 */
#include "codegen.h"
#include "lexer.h"

FuncState::FuncState(SQSharedState *s, FuncState *p, const Value &source) : ss(s), parent(p) {
    proto = ss->alloc<SQFuncProto>();
    proto->source = source;
    constIndex = ss->newTable();
}

int FuncState::emit(OpCode op, int a, int b, int c, int d) {
    // A line entry is added when the line changes, so each entry covers the instructions from its
    // pc up to the next entry.
    if (proto->lines.empty() || proto->lines.back().line != curLine)
        proto->lines.push_back({pc(), curLine});
    Instr i;
    i.op = (uint8_t)op;
    i.a = (uint8_t)a;
    i.b = b;
    i.c = (uint8_t)c;
    i.d = (uint8_t)d;
    proto->code.push_back(i);
    return pc() - 1;
}

void FuncState::tooManyRegisters() const {
    throw CompileError{"internal compiler error: too many locals", curLine, -1}; // at the current token
}

int FuncState::allocReg() {
    int r = freeReg;
    setFreeReg(r + 1);
    return r;
}

int FuncState::declareLocal(const Value &name, int reg) {
    locals.push_back({name, reg, pc(), false});
    if (freeReg <= reg) setFreeReg(reg + 1);
    return reg;
}

// Searches backwards so that an inner local shadows an outer one of the same name.
int FuncState::findLocal(const Value &name) const {
    for (int i = (int)locals.size() - 1; i >= 0; i--)
        if (rawSame(locals[(size_t)i].name, name)) return i;
    return -1;
}

// Drops locals from the newest down to index downTo, recording each one's live range and giving
// its register back. The range ends at the current pc, so code that closes the scope has to be
// emitted first.
void FuncState::popLocals(int downTo) {
    while ((int)locals.size() > downTo) {
        LocalVar &l = locals.back();
        proto->locals.push_back({l.name, l.reg, l.startPc, pc()});
        setFreeReg(l.reg);
        locals.pop_back();
    }
}

int FuncState::constant(const Value &v) {
    Value idx;
    if (constIndex->get(v, idx)) return idx.i;
    int n = (int)proto->consts.size();
    proto->consts.push_back(v);
    constIndex->newSlot(v, Value::integer(n));
    return n;
}

// Returns the index in this function's outers, or -1 when no enclosing function has the name. Each
// function in between gets an entry too: for x local to f and used in h inside g inside f, g
// records x's register in f (true) and h records x's index in g's outers (false).
int FuncState::findOuter(const Value &name) {
    for (size_t i = 0; i < proto->outers.size(); i++)
        if (rawSame(proto->outers[i].name, name)) return (int)i;
    if (!parent) return -1;
    int li = parent->findLocal(name);
    if (li >= 0) {
        // closeScope and breakStatement read this flag to decide whether CLOSEOUTERS is needed.
        parent->locals[(size_t)li].captured = true;
        proto->outers.push_back({name, true, parent->locals[(size_t)li].reg});
        return (int)proto->outers.size() - 1;
    }
    int oi = parent->findOuter(name);
    if (oi < 0) return -1;
    proto->outers.push_back({name, false, oi});
    return (int)proto->outers.size() - 1;
}

SQFuncProto *FuncState::finish() {
    popLocals(0);
    // maxReg is the number of registers ever taken: parameters and locals
    // included, and nothing reads or writes above them.
    proto->stackSize = maxReg;
    return proto;
}

// ---- expression discharge and operator emission

int CodeGen::localTop() const { return fs_->locals.empty() ? 0 : fs_->locals.back().reg + 1; }

bool CodeGen::isTemp(int r) const { return r >= localTop(); }

void CodeGen::discharge(Exp &e) {
    switch (e.k) {
    case E_TEMP: case E_LOCAL: return;
    case E_VOID: { int t = fs_->allocReg(); fs_->emit(OP_LOADNULL, t, 0, 1); e = temp(t); return; }
    case E_OUTER: { int t = fs_->allocReg(); fs_->emit(OP_GETOUTER, t, e.outer); e = temp(t); return; }
    case E_GLOBAL: { int t = fs_->allocReg(); fs_->emit(OP_GETK, t, e.kidx, 0, 1); e = temp(t); return; }
    case E_BASE: { int t = fs_->allocReg(); fs_->emit(OP_GETBASE, t); e = temp(t); return; }
    case E_FIELD: {
        // The object's and key's temporaries are released before the result is allocated, so the
        // result reuses the lower one. With the object in 5, the key in 6 and freeReg 7, the value
        // lands in 5 and freeReg becomes 6; a chain such as a.b.c needs no growing stack.
        int low = fs_->freeReg;
        if (isTemp(e.reg) && e.reg < low) low = e.reg;
        if (!e.kconst && isTemp(e.key) && e.key < low) low = e.key;
        fs_->setFreeReg(low);
        int t = fs_->allocReg();
        if (e.kconst) fs_->emit(OP_GETK, t, e.kidx, e.reg, rootFallback(e));
        else fs_->emit(OP_GET, t, e.reg, e.key, rootFallback(e));
        e = temp(t);
        return;
    }
    }
}

Exp CodeGen::temp(int r) { Exp e; e.k = E_TEMP; e.reg = r; return e; }

int CodeGen::rootFallback(const Exp &e) { return e.k == E_GLOBAL || (e.k == E_FIELD && e.reg == 0) ? 1 : 0; }

Exp CodeGen::constField(int obj, const Value &name) {
    Exp e;
    e.k = E_FIELD;
    e.reg = obj;
    e.kconst = true;
    e.kidx = fs_->constant(name);
    return e;
}

int CodeGen::toAnyReg(Exp &e) { discharge(e); return e.reg; }

int CodeGen::toNextReg(Exp &e) {
    discharge(e);
    // The value must sit in the topmost taken register, so values stay consecutive. A local is
    // copied even when it is on top, because its register belongs to the variable.
    if (e.k == E_LOCAL || e.reg != fs_->freeReg - 1) {
        int t = fs_->allocReg();
        fs_->emit(OP_MOVE, t, e.reg);
        e = temp(t);
    }
    return e.reg;
}

void CodeGen::toReg(Exp &e, int target) {
    discharge(e);
    if (e.reg != target) fs_->emit(OP_MOVE, target, e.reg);
    fs_->setFreeReg(target + 1);
    e = temp(target);
}

int CodeGen::loadConst(const Value &v) {
    int t = fs_->allocReg();
    emitLoad(t, v);
    return t;
}

void CodeGen::emitLoad(int t, const Value &v) {
    if (v.type == OT_INTEGER) fs_->emit(OP_LOADINT, t, v.i);
    else if (v.type == OT_FLOAT) { int32_t bits; memcpy(&bits, &v.f, 4); fs_->emit(OP_LOADFLOAT, t, bits); }
    else if (v.type == OT_BOOL) fs_->emit(OP_LOADBOOL, t, v.i);
    else if (v.type == OT_NULL) fs_->emit(OP_LOADNULL, t, 0, 1);
    else fs_->emit(OP_LOADK, t, fs_->constant(v));
}

int CodeGen::keyReg(Exp &e) {
    if (!e.kconst) return e.key;
    int t = fs_->allocReg();
    fs_->emit(OP_LOADK, t, e.kidx);
    return t;
}

bool CodeGen::canRetarget(int r) {
    // With a label after the last instruction, another path can arrive here without running it, so
    // its result may not be redirected.
    if (fs_->pc() == 0 || fs_->pc() - 1 < fs_->lastLabel) return false;
    Instr &i = fs_->at(fs_->pc() - 1);
    if (i.a != r) return false;
    switch (kOpFormats[i.op].a) {
    case OPK_DST: return true;
    case OPK_DSTS: return i.c == 1;
    default: return false;
    }
}

void CodeGen::emitBinary(OpCode op, int t, int l, int r) {
    OpCode k = (OpCode)immediateForm(op);
    int last = fs_->pc() - 1;
    // The load can be dropped only if it is the last instruction, no jump lands after it, and its
    // register is a temporary that is not also the left operand.
    if (k != OP_COUNT && last >= 0 && last >= fs_->lastLabel && r != l && isTemp(r) &&
        fs_->at(last).op == OP_LOADINT && fs_->at(last).a == r) {
        int n = fs_->at(last).b;
        fs_->proto->code.pop_back();
        auto &lines = fs_->proto->lines;
        // The line entry that began at the removed load goes too; emit then adds one for the new
        // instruction at the same pc.
        if (!lines.empty() && lines.back().pc == last) lines.pop_back();
        fs_->emit(k, t, n, l);
        return;
    }
    fs_->emit(op, t, l, r);
}
