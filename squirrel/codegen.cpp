/*
 * Builds one function's prototype: instructions, line table, constants, local debug ranges and
 * captured variables. States link through parent, so a name missing here can be captured from an
 * enclosing function. Locals and temporaries share one register stack moved by freeReg, and
 * finish() must come last because it closes the remaining locals.
 */
#include "codegen.h"
#include "lexer.h"

FuncState::FuncState(SQSharedState *s, FuncState *p, const Value &source) : ss(s), parent(p) {
    proto = ss->alloc<SQFuncProto>();
    proto->source = source;
    constIndex = ss->newTable();
}

int FuncState::emit(OpCode op, int a, int b, int c, int d) {
    // A line entry is added only when the line changes, before the push, so it holds the new
    // instruction's index.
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

int FuncState::findLocal(const Value &name) const {
    // Searches newest first, so an inner local shadows an outer one of the same name.
    for (int i = (int)locals.size() - 1; i >= 0; i--)
        if (rawSame(locals[(size_t)i].name, name)) return i;
    return -1;
}

void FuncState::popLocals(int downTo) {
    while ((int)locals.size() > downTo) {
        LocalVar &l = locals.back();
        proto->locals.push_back({l.name, l.reg, l.startPc, pc()});
        // Releases this register and any temporaries above it.
        setFreeReg(l.reg);
        locals.pop_back();
    }
}

int FuncState::constant(const Value &v) {
    Value idx;
    // Reuses the slot of an equal constant already stored.
    if (constIndex->get(v, idx)) return idx.i;
    int n = (int)proto->consts.size();
    proto->consts.push_back(v);
    constIndex->newSlot(v, Value::integer(n));
    return n;
}

int FuncState::findOuter(const Value &name) {
    for (size_t i = 0; i < proto->outers.size(); i++)
        if (rawSame(proto->outers[i].name, name)) return (int)i;
    if (!parent) return -1;
    int li = parent->findLocal(name);
    if (li >= 0) {
        parent->locals[(size_t)li].captured = true;
        proto->outers.push_back({name, true, parent->locals[(size_t)li].reg});
        return (int)proto->outers.size() - 1;
    }
    // The recursion adds an entry to each function in between: for a local two levels up, the
    // parent records its register (true), this function the parent's outer index (false).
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
