// Internals shared by the three parts of the interpreter: the dispatch loop
// (vm.cpp), calls, frames, errors and generators (vm_calls.cpp), and object
// operations with their metamethods (vm_objects.cpp). The fast paths the
// loop takes on every call and return are inline here.
#pragma once

#include "vm.h"
#include "opcodes.h"

// ---- object operations and metamethods (vm_objects.cpp)
Value metaOf(SQVM *v, const Value &o, MetaMethod mm);
bool callFn(SQVM *v, const Value &fn, const Value &self, int nargs, const Value *args, Value &result);
bool callMetaFn(SQVM *v, const Value &fn, const Value &self, int nargs, const Value *args, Value &result);
bool callMeta(SQVM *v, const Value &obj, MetaMethod mm, int nargs, const Value *args, Value &result,
              bool &found);
bool concat(SQVM *v, const Value &a, const Value &b, Value &out);
bool arith(SQVM *v, int op, const Value &a, const Value &b, Value &out);
bool bitwise(SQVM *v, int op, const Value &a, const Value &b, Value &out);
bool negate(SQVM *v, const Value &a, Value &out);
int valueIn(SQVM *v, const Value &k, const Value &o);
void closeOuters(SQVM *v, int fromIdx);

// ---- calls, frames, errors, generators (vm_calls.cpp)
bool execute(SQVM *v, Value &result, bool pendingError = false);
bool interrupted(SQVM *v);
bool checkInterruptSlow(SQVM *v);
bool growForCall(SQVM *v, int top);
void callDebugHook(SQVM *v, int type, SQFuncProto *p, int line);
void hookCall(SQVM *v);
void hookReturn(SQVM *v);
bool handleError(SQVM *v);
bool doReturn(SQVM *v, const Value &rv, Value &result);
bool callMetaCall(SQVM *v, const Value &mm, const Value &fn, int base, int nargs, int target);
int startCall(SQVM *v, int fidx, int nargs, int target);
int tailCall(SQVM *v, const Instr &i);
int yieldFrame(SQVM *v, const Instr &i, Value &result);
bool pushGeneratorFrame(SQVM *v, SQGenerator *g, int target, bool boundary);


// Room for one more frame whose registers end below stack index 'top'.
inline bool roomForCall(SQVM *v, int top) {
    if (__builtin_expect(v->frames.size() < v->frames.capacity() && top <= v->callLimit, 1)) return true;
    return growForCall(v, top);
}

// Appends a frame, filled in place: building it aside and copying it in
// stalls the processor on reading back the partial stores.
inline CallFrame &pushFrame(SQVM *v, SQRefCounted *fn, int base, int target, int nargs) {
    CallFrame &f = v->frames.emplace_back();
    f.fn = fn;
    f.base = base;
    f.target = target;
    f.nargs = nargs;
    f.trapBase = (int)v->traps.size();
    return f;
}

// The one test on the call, return and line paths while no hook is set.
inline bool hooked(const SQVM *v) { return __builtin_expect(v->hooked, 0); }

// Cancellation, instruction budget and pending collection, checked at calls
// and backward jumps; the common case is one test.
inline bool checkInterrupt(SQVM *v) {
    SQSharedState *ss = v->ss;
    if (!ss->cancel.load(std::memory_order_relaxed) && !ss->gcPending && !ss->instrLimit) return true;
    return checkInterruptSlow(v);
}

// The callee's registers that lie inside the caller's frame are dead after a
// return: clear them so that they keep no garbage alive. (Registers above
// the caller's frame are cleared when a frame is entered.)
inline void clearDeadRegisters(SQVM *v, int from, int callerExtent) {
    int end = v->top < callerExtent ? v->top : callerExtent;
    clearValues(v->stack.data() + from, v->stack.data() + end);
}

// Fast path of a call: a script closure taking exactly the arguments given,
// while no debug hook wants to see it.
inline bool enterSimple(SQVM *v, int fidx, int nargs) {
    const Value &fnv = v->stack[(size_t)fidx];
    if (fnv.type != OT_CLOSURE) return false;
    SQClosure *cl = fnv.closure();
    SQFuncProto *p = cl->proto;
    if (nargs != p->nparams || p->varargs || p->generator || cl->env.type != OT_NULL || v->hooked)
        return false;
    int base = fidx + 1;
    if (v->frames.size() == v->frames.capacity() || base + p->stackSize > v->callLimit)
        return false; // the general path grows them
    Value *s = &v->stack[(size_t)base];
    clearValues(s + nargs, s + p->stackSize);
    pushFrame(v, cl, base, fidx, nargs).pc = p->code.data();
    v->top = base + p->stackSize;
    return true;
}

// Fast path of a return from a plain script call to a script caller, while no
// debug hook wants to see it.
inline bool returnSimple(SQVM *v, const Value *rv) {
    CallFrame &f = v->frames.back();
    if (f.boundary || f.gen || f.target < 0 || (int)v->traps.size() != f.trapBase ||
        (v->openOuters && v->openOuters->stackIdx >= f.base) || v->hooked)
        return false;
    int base = f.base, tgt = f.target;
    v->frames.pop_back();
    CallFrame &c = v->frames.back();
    int extent = c.base + static_cast<SQClosure *>(c.fn)->proto->stackSize;
    // the target lies below the callee's registers: store before clearing them
    v->stack[(size_t)tgt] = rv ? *rv : Value();
    clearDeadRegisters(v, base, extent);
    v->top = extent;
    return true;
}
