// Calls, frames, errors and generators: how a call of any kind starts and
// returns, how an error unwinds, how a generator suspends and resumes.
#include "vm_internal.h"
#include "internal_hooks.h"

#include <cstdarg>
#include <cstdio>
#include <new>

static const int kMaxNativeDepth = 100; // nested execute() calls and natives (C++ stack)

// Nesting on the C++ stack: this VM's, above that of the VMs running below it
// (a thread called from a script runs on the caller's stack).
static inline int nesting(const SQVM *v) { return v->outerNesting + v->nativeDepth + v->nativeCalls; }

// Entering a VM that runs no code yet: it nests on whatever VM runs now,
// which becomes current again when the entry returns.
struct VMEntry {
    SQSharedState *ss;
    SQVM *caller = nullptr;
    bool entered;
    VMEntry(SQVM *v, bool entering) : ss(v->ss), entered(entering) {
        if (!entered) return;
        caller = ss->running;
        v->outerNesting = caller && caller != v ? nesting(caller) : 0;
        ss->running = v;
    }
    ~VMEntry() { if (entered) ss->running = caller; }
};

// ---------------------------------------------------------------- errors

bool vmRaise(SQVM *v, const char *fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    v->lastError = v->ss->str(buf);
    return false;
}

std::string scalarText(const Value &v) {
    char buf[64];
    switch (v.type) {
    case OT_INTEGER: snprintf(buf, sizeof buf, "%d", v.i); return buf;
    case OT_FLOAT: snprintf(buf, sizeof buf, "%.14g", (double)v.f); return buf;
    case OT_STRING: return std::string(v.str()->data, (size_t)v.str()->len);
    default: return typeName(v.type);
    }
}

std::string keyText(const Value &v) { return scalarText(v); }

const char *vmTypeMaskText(SQInteger mask, std::string &out) {
    out.clear();
    for (int bit = 0; bit < 24; bit++) {
        if ((1 << bit) == _RT_WEAKREF) continue; // weak references have no name in these texts
        if (mask & (1 << bit)) {
            if (!out.empty()) out += "|";
            out += typeName((SQObjectType)((1 << bit) | 0));
            SQObjectType t = OT_NULL;
            switch (1 << bit) {
            case _RT_NULL: t = OT_NULL; break;
            case _RT_INTEGER: t = OT_INTEGER; break;
            case _RT_FLOAT: t = OT_FLOAT; break;
            case _RT_BOOL: t = OT_BOOL; break;
            case _RT_STRING: t = OT_STRING; break;
            case _RT_TABLE: t = OT_TABLE; break;
            case _RT_ARRAY: t = OT_ARRAY; break;
            case _RT_USERDATA: t = OT_USERDATA; break;
            case _RT_CLOSURE: t = OT_CLOSURE; break;
            case _RT_NATIVECLOSURE: t = OT_NATIVECLOSURE; break;
            case _RT_GENERATOR: t = OT_GENERATOR; break;
            case _RT_USERPOINTER: t = OT_USERPOINTER; break;
            case _RT_THREAD: t = OT_THREAD; break;
            case _RT_FUNCPROTO: t = OT_FUNCPROTO; break;
            case _RT_CLASS: t = OT_CLASS; break;
            case _RT_INSTANCE: t = OT_INSTANCE; break;
            case _RT_WEAKREF: t = OT_WEAKREF; break;
            case _RT_OUTER: t = OT_OUTER; break;
            }
            out.erase(out.rfind(typeName((SQObjectType)((1 << bit) | 0))));
            out += typeName(t);
        }
    }
    return out.c_str();
}

// ---------------------------------------------------------------- calls

static bool typeCheck(SQVM *v, SQNativeClosure *nc, int base, int nargs) {
    if (nc->nparamscheck > 0 && nargs != nc->nparamscheck) return vmRaise(v, "wrong number of parameters");
    if (nc->nparamscheck < 0 && nargs < -nc->nparamscheck) return vmRaise(v, "wrong number of parameters");
    for (size_t i = 0; i < nc->typecheck.size() && (int)i < nargs; i++) {
        SQInteger mask = nc->typecheck[i];
        if (mask == -1) continue;
        const Value &a = v->stack[(size_t)(base + (int)i)];
        if (!(mask & _RAW_TYPE(a.type))) {
            std::string t;
            vmTypeMaskText(mask, t);
            return vmRaise(v, "parameter %d has an invalid type '%s' ; expected: '%s'", (int)i,
                           typeName(a.type), t.c_str());
        }
    }
    return true;
}

// Drops the frames and try blocks a failed call left above the given depths.
static void unwindTo(SQVM *v, size_t frames0, size_t traps0) {
    while (v->frames.size() > frames0) {
        CallFrame &f = v->frames.back();
        closeOuters(v, f.base);
        if (f.gen) { f.gen->state = SQGenerator::DEAD; f.gen->regs.clear(); }
        v->frames.pop_back();
    }
    if (v->traps.size() > traps0) v->traps.resize(traps0);
}

// A thread's frames and registers grow as its calls need them, up to these
// bounds (a million calls deep, of 8 registers each on average: some 200
// MiB), far beyond what any script needs; past them a call raises "stack
// overflow". The error handler reporting that has a little room above them.
static const size_t kMaxFrames = 1000000;
static const int kMaxStackSlots = 8 * 1000000;
static const size_t kHandlerFrames = 64;
static const int kHandlerSlots = 4096;

//
// Scripts also see the stack's size as the language defines it
// (SQVM::scriptStackSize): the calls grow it as they go deeper, but under a
// metamethod a call whose frame ends within kScriptStackReserve of it
// raises "stack overflow, cannot resize stack while in  a metamethod"; so a
// metamethod recurses as deep as the calls before it went. The reference
// grows it to kScriptStackStep past the frame that needs more; this
// compiler's frames may take fewer registers than the reference's (a ?:
// computes its branches in its result register), so here it is a half more
// than the highest frame: a metamethod never fails where the reference's
// would run.
static const int kScriptStackReserve = 10;
static const int kScriptStackStep = 40;

__attribute__((noinline, cold)) bool growForCall(SQVM *v, int top) {
    size_t frameLimit = kMaxFrames + (v->reportingError ? kHandlerFrames : 0);
    int slotLimit = kMaxStackSlots + (v->reportingError ? kHandlerSlots : 0);
    if (v->frames.size() >= frameLimit || top > slotLimit) return vmRaise(v, "stack overflow");
    if (v->metaCalls > 0) {
        if (top + kScriptStackReserve > v->scriptStackSize)
            return vmRaise(v, "stack overflow, cannot resize stack while in  a metamethod");
    } else if (top > v->highestTop) {
        v->highestTop = top;
        int size = top + top / 2 + kScriptStackStep;
        if (size > v->scriptStackSize) v->scriptStackSize = size;
    }
    if (v->frames.size() == v->frames.capacity()) {
        size_t cap = v->frames.capacity() * 2;
        v->frames.reserve(cap < 64 ? 64 : cap > frameLimit ? frameLimit : cap);
    }
    if (top + SQVM::kCallSlack > (int)v->stack.size()) v->growStack(top + SQVM::kCallSlack);
    v->updateCallLimit();
    return true;
}


// Reports a debug hook event ('c' call, 'r' return, 'l' line) of code p. The
// hook is off while it runs, so what it calls is not reported; what it
// raises is dropped, and an error being unwound survives it.
__attribute__((noinline, cold)) void callDebugHook(SQVM *v, int type, SQFuncProto *p, int line) {
    v->hooked = false;
    v->inDebugHook = true;
    Value savedError = v->lastError;
    bool savedReported = v->errorReported;
    int savedTop = v->top;
    v->push(savedError); // kept alive should the hook raise its own error
    if (v->nativeDebugHook) {
        v->nativeDebugHook(v, type, p->source.type == OT_STRING ? p->source.str()->data : nullptr, line,
                           p->name.type == OT_STRING ? p->name.str()->data : nullptr);
    } else {
        Value args[4] = {Value::integer(type), p->source, Value::integer(line), p->name}, r;
        Value hook = v->debugHook;
        callFn(v, hook, v->root, 4, args, r);
    }
    v->lastError = savedError;
    v->errorReported = savedReported;
    v->stack[(size_t)savedTop] = Value();
    v->top = savedTop;
    v->inDebugHook = false;
    v->hooked = v->debugHook.type != OT_NULL || v->nativeDebugHook;
}


// A call is reported at the function's first statement line.
static int callLine(const SQFuncProto *p) {
    return p->stmtLines.empty() ? p->lineOf(0) : p->stmtLines.front().line;
}

__attribute__((noinline, cold)) void hookCall(SQVM *v) {
    const CallFrame &f = v->frames.back();
    SQFuncProto *p = static_cast<SQClosure *>(f.fn)->proto;
    int pc = (int)(f.pc - p->code.data());
    // a resumed generator is called at the line where it yielded
    callDebugHook(v, 'c', p, pc == 0 ? callLine(p) : p->hookLineOf(pc - 1));
}

// The top frame (a closure) returns, yields or is unwound by an error; so
// do the calls it replaced by tail calls, reported at its place.
__attribute__((noinline, cold)) void hookReturn(SQVM *v) {
    const CallFrame &f = v->frames.back();
    SQFuncProto *p = static_cast<SQClosure *>(f.fn)->proto;
    int line = p->hookLineOf((int)(f.pc - p->code.data()) - 1);
    for (int k = f.tailcalls; k >= 0; k--) callDebugHook(v, 'r', p, line);
}

// Runs a native closure whose 'this' is at stack[base]. Returns false on
// error; 'suspended' reports a suspend request.
static bool callNative(SQVM *v, SQNativeClosure *nc, int base, int nargs, Value &result, bool &suspended,
                       int viaCallValue = 0) {
    suspended = false;
    if (!typeCheck(v, nc, base, nargs)) return false;
    // callValue() has counted the native as a level of its own already
    if (nesting(v) - viaCallValue >= kMaxNativeDepth)
        return vmRaise(v, "Native stack overflow");
    if (!roomForCall(v, base + nargs + (int)nc->outers.size())) return false;
    int oldTop = v->top;
    v->top = base + nargs;
    if (nc->env.type != OT_NULL)
        v->stack[(size_t)base] = nc->env.type == OT_WEAKREF ? nc->env.weakref()->target : nc->env;
    for (auto &o : nc->outers) v->stack[(size_t)v->top++] = o;
    size_t trapBase = v->traps.size();
    pushFrame(v, nc, base, -1, nargs);
    size_t frames0 = v->frames.size();
    SQInteger ret;
    v->nativeCalls++;
    try {
        ret = nc->fn(v);
    } catch (const std::bad_alloc &) {
        unwindTo(v, frames0, trapBase);
        v->lastError = v->ss->oomMessage;
        ret = SQ_ERROR;
    }
    v->nativeCalls--;
    v->frames.pop_back();
    if (ret == SQ_SUSPEND_FLAG) {
        suspended = true;
        // the value on top: suspend() without one hands over its 'this'
        result = v->top > base ? v->stack[(size_t)(v->top - 1)] : Value();
    } else if (ret < 0) {
        clearValues(v->stack.data() + base + nargs, v->stack.data() + v->top);
        v->top = oldTop > base + nargs ? oldTop : base + nargs;
        return false;
    } else {
        result = ret > 0 ? v->stack[(size_t)(v->top - 1)] : Value();
    }
    // arguments and whatever the native pushed are dead now
    clearValues(v->stack.data() + base, v->stack.data() + v->top);
    v->top = oldTop > base + nargs ? oldTop : base + nargs;
    return true;
}

// Pushes a frame for closure cl whose 'this' is at stack[base]; adapts the
// argument count (defaults, varargs). Generators are created instead.
static bool enterClosure(SQVM *v, SQClosure *cl, int base, int nargs, int target, bool boundary,
                         Value *genOut) {
    SQFuncProto *p = cl->proto;
    if (!roomForCall(v, base + p->stackSize)) return false;
    if (nargs != p->nparams) {
        if (p->varargs && nargs > p->nparams) {
            SQArray *va = v->ss->newArray();
            va->items.reserve((size_t)(nargs - p->nparams));
            for (int i = p->nparams; i < nargs; i++) va->items.push_back(v->stack[(size_t)(base + i)]);
            v->ss->accountArray(va, 0);
            v->stack[(size_t)(base + p->nparams)] = Value::object(va);
            nargs = p->nparams + 1;
        } else if (nargs < p->nparams && nargs >= p->nparams - p->ndefaults) {
            int firstDef = p->nparams - p->ndefaults;
            for (int i = nargs; i < p->nparams; i++)
                v->stack[(size_t)(base + i)] = cl->defaults[(size_t)(i - firstDef)];
            nargs = p->nparams;
            if (p->varargs) v->stack[(size_t)(base + nargs++)] = Value::object(v->ss->newArray());
        } else {
            return vmRaise(v, "wrong number of parameters");
        }
    } else if (p->varargs) {
        v->stack[(size_t)(base + nargs++)] = Value::object(v->ss->newArray());
    }
    Value *s = &v->stack[(size_t)base];
    clearValues(s + nargs, s + p->stackSize);
    if (cl->env.type != OT_NULL) s[0] = cl->env.type == OT_WEAKREF ? cl->env.weakref()->target : cl->env;
    if (p->generator && genOut) {
        SQGenerator *g = v->ss->alloc<SQGenerator>(cl);
        g->regs.assign(s, s + p->stackSize);
        for (int i = 0; i < p->stackSize; i++) s[i] = Value();
        *genOut = Value::object(g);
        if (hooked(v)) {
            // creating the generator counts as a call that returns at once;
            // its 'this' slot keeps it alive while the hook runs
            v->stack[(size_t)base] = *genOut;
            callDebugHook(v, 'c', p, callLine(p));
            callDebugHook(v, 'r', p, callLine(p));
            v->stack[(size_t)base] = Value();
        }
        return true;
    }
    CallFrame &f = pushFrame(v, cl, base, target, nargs);
    f.pc = p->code.data();
    f.boundary = boundary;
    v->top = base + p->stackSize;
    if (hooked(v)) hookCall(v);
    return true;
}

void vmCallErrorHandler(SQVM *v, const Value &err) {
    if (v->errorReported) return;
    v->errorReported = true;
    if (v->errorHandler.type == OT_CLOSURE || v->errorHandler.type == OT_NATIVECLOSURE) {
        Value saved = v->lastError, r;
        Value h = v->errorHandler;
        v->errorHandler = Value(); // no recursion through a failing handler
        Value root = v->root;
        bool reporting = v->reportingError;
        v->reportingError = true; // it may report a stack overflow
        callFn(v, h, root, 1, &err, r);
        v->reportingError = reporting;
        v->errorHandler = h;
        v->lastError = saved;
    }
}

// A cancel request or a spent budget: errors that no script may catch or replace.
bool interrupted(SQVM *v) {
    SQSharedState *ss = v->ss;
    return ss->cancel.load(std::memory_order_relaxed) || (ss->instrLimit && ss->instrBudget == 0);
}

static bool callValue(SQVM *v, int funcIdx, int nargs, Value &result, bool raiseerror) {
    SQSharedState *ss = v->ss;
    VMEntry entry(v, v->nativeDepth == 0);
    if (nesting(v) >= kMaxNativeDepth) return vmRaise(v, "Native stack overflow");
    if (v->nativeDepth == 0) {
        v->errorReported = false;
        if (ss->instrLimit) ss->instrBudget = ss->instrLimit;
    }
    Value fn = v->stack[(size_t)funcIdx];
    int base = funcIdx + 1;
    bool ok = true;
    v->nativeDepth++;
    int savedTop = funcIdx + 1;
    // Natives that loop over callbacks (sort comparators, map, metamethods)
    // stop here on a cancel request or a spent budget, even when the callback
    // itself has no loop or call that would check.
    if (!checkInterrupt(v)) ok = false;
    else switch (fn.type) {
    case OT_CLOSURE: {
        Value gen;
        int frames0 = (int)v->frames.size();
        if (!enterClosure(v, fn.closure(), base, nargs, -1, true, &gen)) { ok = false; break; }
        if ((int)v->frames.size() == frames0) { result = gen; break; }
        v->frames.back().gen = nullptr;
        v->frames.back().raise = raiseerror;
        if (v->nativeDepth == 1) v->state = SQ_VMSTATE_RUNNING;
        ok = execute(v, result);
        if (v->state == SQ_VMSTATE_SUSPENDED) { v->nativeDepth--; return ok; }
        if (v->nativeDepth == 1) v->state = SQ_VMSTATE_IDLE;
        break;
    }
    case OT_NATIVECLOSURE: {
        bool suspended;
        ok = callNative(v, fn.nclosure(), base, nargs, result, suspended, 1);
        if (ok && suspended) ok = vmRaise(v, "cannot suspend through native calls/metamethods");
        break;
    }
    case OT_CLASS: {
        SQClass *c = fn.cls();
        SQInstance *in = vmCreateInstance(v, c);
        Value iv = Value::object(in);
        v->stack[(size_t)base] = iv;
        if (c->constructorIdx >= 0) {
            int t = v->top;
            v->push(c->methods[(size_t)c->constructorIdx].val);
            for (int i = 0; i < nargs; i++) v->push(v->stack[(size_t)(base + i)]);
            Value r;
            v->nativeDepth--;
            ok = vmCall(v, t, nargs, r, raiseerror);
            v->nativeDepth++;
            v->top = t;
        }
        result = iv;
        break;
    }
    case OT_INSTANCE: case OT_TABLE: case OT_USERDATA: {
        Value mm = metaOf(v, fn, MT_CALL);
        if (mm.type == OT_NULL) { ok = vmRaise(v, "attempt to call '%s'", typeName(fn.type)); break; }
        int t = v->top;
        v->push(mm);
        v->push(fn);
        for (int i = 0; i < nargs; i++) v->push(v->stack[(size_t)(base + i)]);
        v->nativeDepth--;
        v->metaCalls++;
        ok = vmCall(v, t, nargs + 1, result, raiseerror);
        v->metaCalls--;
        v->nativeDepth++;
        v->top = t;
        break;
    }
    default:
        ok = vmRaise(v, "attempt to call '%s'", typeName(fn.type));
    }
    v->nativeDepth--;
    v->stack[(size_t)funcIdx] = fn; // the caller's slot, whatever the call did with it
    if (!ok && raiseerror && v->nativeDepth == 0 && !v->errorReported) vmCallErrorHandler(v, v->lastError);
    clearValues(v->stack.data() + savedTop, v->stack.data() + v->top);
    if (v->top > savedTop) v->top = savedTop;
    return ok;
}

// Leaves the stack as it was before a call that ran out of memory.
static void recoverFromOom(SQVM *v, size_t frames0, size_t traps0, int depth0, int funcIdx, const Value &fn) {
    unwindTo(v, frames0, traps0);
    v->nativeDepth = depth0;
    clearValues(v->stack.data() + funcIdx + 1, v->stack.data() + v->top);
    v->top = funcIdx + 1;
    v->stack[(size_t)funcIdx] = fn;
    if (v->state == SQ_VMSTATE_RUNNING && depth0 == 0) v->state = SQ_VMSTATE_IDLE;
    v->lastError = v->ss->oomMessage;
}

int vmRepeatBegin(SQVM *v, const Value &fn, Value &self, int nargs) {
    if (fn.type != OT_CLOSURE || v->nativeDepth <= 0 || nesting(v) >= kMaxNativeDepth) return -1;
    SQClosure *cl = fn.closure();
    SQFuncProto *p = cl->proto;
    if (p->nparams != nargs + 1 || p->varargs || p->generator) return -1;
    int funcIdx = v->top, end = funcIdx + 1 + p->stackSize;
    // (without room the general path raises the error each call)
    if (v->frames.size() + 1 >= kMaxFrames || !roomForCall(v, end)) return -1;
    if (cl->env.type != OT_NULL) self = cl->env.type == OT_WEAKREF ? cl->env.weakref()->target : cl->env;
    clearValues(v->stack.data() + funcIdx, v->stack.data() + end);
    v->top = end;
    return funcIdx;
}

static inline bool repeatCall(SQVM *v, int funcIdx, const Value &fn, const Value &self, int nargs,
                              const HSQOBJECT *args, Value &result) {
    if (v->hooked) { // the hook sees the call on the general path
        Value a[4];
        for (int k = 0; k < nargs; k++) memcpy(static_cast<void *>(&a[k]), &args[k], sizeof(Value));
        return callFn(v, fn, self, nargs, a, result);
    }
    SQClosure *cl = fn.closure();
    SQFuncProto *p = cl->proto;
    int base = funcIdx + 1, end = base + p->stackSize;
    // Set again each time: a tail call in the function moves its callee's
    // 'this' and arguments over these slots.
    Value *s = &v->stack[(size_t)funcIdx];
    s[0] = fn;
    s[1] = self;
    switch (nargs) { // (a loop of unknown count costs more than the copies)
    case 4: memcpy(static_cast<void *>(&s[5]), &args[3], sizeof(Value)); [[fallthrough]];
    case 3: memcpy(static_cast<void *>(&s[4]), &args[2], sizeof(Value)); [[fallthrough]];
    case 2: memcpy(static_cast<void *>(&s[3]), &args[1], sizeof(Value)); [[fallthrough]];
    case 1: memcpy(static_cast<void *>(&s[2]), &args[0], sizeof(Value)); [[fallthrough]];
    default: break;
    }
    size_t frames0 = v->frames.size(), traps0 = v->traps.size();
    int depth0 = v->nativeDepth;
    v->nativeDepth++;
    bool ok;
    try {
        ok = checkInterrupt(v);
        if (ok) {
            CallFrame &f = pushFrame(v, cl, base, -1, nargs + 1);
            f.pc = p->code.data();
            f.boundary = true;
            ok = execute(v, result);
            if (v->state == SQ_VMSTATE_SUSPENDED) { v->nativeDepth--; return ok; }
        }
    } catch (const std::bad_alloc &) {
        unwindTo(v, frames0, traps0);
        v->lastError = v->ss->oomMessage;
        ok = false;
    }
    v->nativeDepth = depth0;
    // The registers above the arguments are null when a call starts; a
    // tail call may have left a larger frame.
    int used = v->top > end ? v->top : end;
    clearValues(v->stack.data() + base + 1 + nargs, v->stack.data() + used);
    v->top = end;
    return ok;
}

// Here rather than with the rest of the API: the call inlines.
SQRESULT SQRepeatedCall::operator()(const HSQOBJECT *args, HSQOBJECT *result) {
    if (nargs_ < 0 || nargs_ > 4) return vmRaise(v_, "wrong number of parameters"), SQ_ERROR;
    Value fn, self, r;
    memcpy(static_cast<void *>(&fn), &fn_, sizeof fn);
    memcpy(static_cast<void *>(&self), &self_, sizeof self);
    bool ok;
    if (frame_ >= 0) {
        ok = repeatCall(v_, (int)frame_, fn, self, (int)nargs_, args, r);
    } else {
        Value a[4];
        for (SQInteger k = 0; k < nargs_; k++) memcpy(static_cast<void *>(&a[k]), &args[k], sizeof(Value));
        ok = callFn(v_, fn, self, (int)nargs_, a, r);
    }
    if (!ok) return SQ_ERROR;
    if (result) memcpy(result, &r, sizeof r);
    else v_->push(r);
    return SQ_OK;
}

void vmRepeatEnd(SQVM *v, int funcIdx) {
    clearValues(v->stack.data() + funcIdx, v->stack.data() + v->top);
    v->top = funcIdx;
}

// Running out of memory anywhere inside a call becomes a script error.
bool vmCall(SQVM *v, int funcIdx, int nargs, Value &result, bool raiseerror) {
    size_t frames0 = v->frames.size(), traps0 = v->traps.size();
    int depth0 = v->nativeDepth;
    Value fn = v->stack[(size_t)funcIdx];
    try {
        return callValue(v, funcIdx, nargs, result, raiseerror);
    } catch (const std::bad_alloc &) {
        recoverFromOom(v, frames0, traps0, depth0, funcIdx, fn);
        return false;
    }
}

// Puts a suspended generator's registers on top of the stack and runs its
// frame from where it yielded; its result goes to stack[target]. False when
// there is no room (the error is raised).
bool pushGeneratorFrame(SQVM *v, SQGenerator *g, int target, bool boundary) {
    int base = v->top;
    if (!roomForCall(v, base + (int)g->regs.size())) return false;
    for (size_t k = 0; k < g->regs.size(); k++) v->stack[(size_t)base + k] = g->regs[k];
    CallFrame &nf = pushFrame(v, g->closure, base, target, 0);
    nf.pc = g->closure->proto->code.data() + g->pc;
    nf.gen = g;
    nf.boundary = boundary;
    for (const SavedTrap &t : g->traps)
        v->traps.push_back({(int)v->frames.size() - 1, t.catchPc, t.stackOffset, t.exReg});
    g->traps.clear();
    // Its closures' outer variables take up their registers again (saved
    // highest first, they go back on top of the open list in that order).
    for (auto it = g->outers.rbegin(); it != g->outers.rend(); ++it) {
        SQOuter *o = it->first;
        v->stack[(size_t)(base + it->second)] = o->closed;
        o->closed = Value();
        o->vm = v;
        o->stackIdx = base + it->second;
        o->nextOpen = v->openOuters;
        v->openOuters = o;
    }
    g->outers.clear();
    g->state = SQGenerator::RUNNING;
    v->top = base + g->closure->proto->stackSize;
    if (hooked(v)) hookCall(v);
    return true;
}

bool vmResumeGenerator(SQVM *v, SQGenerator *g, Value &result) {
    // Used by sq_resume: run the generator until it yields or returns.
    if (g->state == SQGenerator::DEAD) return vmRaise(v, "resuming dead generator");
    if (g->state == SQGenerator::RUNNING) return vmRaise(v, "resuming active generator");
    int savedTop = v->top;
    v->push(Value()); // keeps the caller's top slot apart from the generator's registers
    bool ok = pushGeneratorFrame(v, g, -1, true);
    if (ok) {
        v->nativeDepth++;
        ok = execute(v, result);
        v->nativeDepth--;
    }
    clearValues(v->stack.data() + savedTop, v->stack.data() + v->top);
    v->top = savedTop;
    return ok;
}

bool vmWakeup(SQVM *v, const Value &wakeval, Value &result, bool raiseerror, bool throwerror) {
    if (v->state != SQ_VMSTATE_SUSPENDED) return vmRaise(v, "cannot resume a vm that is not running any code");
    VMEntry entry(v, v->nativeDepth == 0);
    if (nesting(v) >= kMaxNativeDepth) return vmRaise(v, "Native stack overflow");
    if (v->suspendTarget >= 0) v->stack[(size_t)v->suspendTarget] = wakeval;
    v->state = SQ_VMSTATE_RUNNING;
    int entryBase = v->frames.empty() ? v->top : v->frames.front().base;
    v->nativeDepth++;
    v->errorReported = false;
    // the resumed frames run in this execute(), which reports as the waker asks
    if (!v->frames.empty()) v->frames.front().raise = raiseerror;
    bool ok = v->frames.empty() ? true : execute(v, result, throwerror);
    v->nativeDepth--;
    if (v->state == SQ_VMSTATE_RUNNING) v->state = SQ_VMSTATE_IDLE;
    if (!ok && raiseerror && !v->errorReported) vmCallErrorHandler(v, v->lastError);
    if (v->state == SQ_VMSTATE_IDLE) {
        clearValues(v->stack.data() + entryBase, v->stack.data() + v->top);
        v->top = entryBase;
    }
    return ok;
}

bool checkInterruptSlow(SQVM *v) {
    SQSharedState *ss = v->ss;
    if (ss->cancel.load(std::memory_order_relaxed)) return vmRaise(v, "cancelled");
    if (ss->instrLimit) {
        if (ss->instrBudget == 0) return vmRaise(v, "instruction limit exceeded");
        ss->instrBudget--;
    }
    if (ss->gcPending) ss->collect();
    return true;
}


// Unwinds to the innermost try block of this execute() invocation. Returns
// false when none exists (all frames up to the boundary are popped).
bool handleError(SQVM *v) {
    // The innermost try block catches unless a boundary (a call from native
    // code into this execute()) lies above its frame: the search for one
    // stops there, so an error caught a frame down costs one frame, however
    // deep the stack.
    int trapFrame = v->traps.empty() ? -1 : v->traps.back().frame;
    int boundaryIdx = (int)v->frames.size() - 1;
    while (boundaryIdx > 0 && boundaryIdx > trapFrame && !v->frames[(size_t)boundaryIdx].boundary) boundaryIdx--;
    bool hasTrap = boundaryIdx == trapFrame;
    // cancellation and an exhausted budget cannot be caught by the script
    if (interrupted(v)) hasTrap = false;
    if (!hasTrap)
        while (boundaryIdx > 0 && !v->frames[(size_t)boundaryIdx].boundary) boundaryIdx--;
    // Each execute() entered with raiseerror reports an error that none of its
    // try blocks catches, while its frames still exist: an error raised under
    // call() is reported there, and again by every such caller it reaches.
    if (v->ss->notifyAll || (!hasTrap && v->frames[(size_t)boundaryIdx].raise)) {
        v->errorReported = false;
        vmCallErrorHandler(v, v->lastError);
        if (hasTrap) v->errorReported = false;
    }
    if (hasTrap) {
        Trap t = v->traps.back();
        v->traps.pop_back();
        while ((int)v->frames.size() - 1 > t.frame) {
            if (hooked(v) && v->frames.back().fn->otype == OT_CLOSURE) hookReturn(v);
            CallFrame &f = v->frames.back();
            closeOuters(v, f.base);
            if (f.gen) { f.gen->state = SQGenerator::DEAD; f.gen->regs.clear(); }
            v->frames.pop_back();
        }
        CallFrame &f = v->frames.back();
        SQClosure *cl = static_cast<SQClosure *>(f.fn);
        f.pc = cl->proto->code.data() + t.catchPc;
        // the locals of the try block are gone: closures keep their last values
        closeOuters(v, f.base + t.stackOffset);
        v->stack[(size_t)(f.base + t.exReg)] = v->lastError;
        v->top = f.base + cl->proto->stackSize;
        return true;
    }
    // No handler: unwind.
    while ((int)v->frames.size() > boundaryIdx) {
        if (hooked(v) && v->frames.back().fn->otype == OT_CLOSURE) hookReturn(v);
        CallFrame &f = v->frames.back();
        closeOuters(v, f.base);
        if (f.gen) { f.gen->state = SQGenerator::DEAD; f.gen->regs.clear(); }
        while ((int)v->traps.size() > f.trapBase) v->traps.pop_back();
        v->frames.pop_back();
    }
    return false;
}

// Returns from the top frame with value rv. Returns true when that frame was
// the boundary of this execute() invocation.
bool doReturn(SQVM *v, const Value &rv, Value &result) {
    CallFrame f = v->frames.back();
    closeOuters(v, f.base);
    while ((int)v->traps.size() > f.trapBase) v->traps.pop_back();
    v->frames.pop_back();
    Value r = rv;
    if (f.gen) { f.gen->state = SQGenerator::DEAD; f.gen->regs.clear(); }
    if (f.target == -2) r = v->stack[(size_t)f.base]; // constructor: the instance
    if (f.boundary) {
        result = r;
        return true;
    }
    int tgt = f.target == -2 ? f.base - 1 : f.target;
    CallFrame &caller = v->frames.back();
    int extent = caller.base + static_cast<SQClosure *>(caller.fn)->proto->stackSize;
    clearDeadRegisters(v, f.base, extent);
    if (tgt >= 0) v->stack[(size_t)tgt] = r;
    v->top = extent;
    return false;
}

// Calls object fn through its _call metamethod mm with the nargs values at
// stack[base] ('this' first): _call(this = object, original this, args...),
// run as a metamethod, in a nested run of the interpreter above the
// caller's frame; the result goes to stack[target]. (Apart from the loop, so
// that the loop's own frame stays small.)
__attribute__((noinline)) bool callMetaCall(SQVM *v, const Value &mm, const Value &fn, int base, int nargs,
                                                   int target) {
    int t = v->top;
    if (t + nargs + 2 > (int)v->stack.size()) v->growStack(t + nargs + 2);
    v->stack[(size_t)t] = mm;
    v->stack[(size_t)t + 1] = fn;
    for (int i = 0; i < nargs; i++) v->stack[(size_t)(t + 2 + i)] = v->stack[(size_t)(base + i)];
    v->top = t + nargs + 2;
    Value r;
    v->metaCalls++;
    bool ok = vmCall(v, t, nargs + 1, r, false);
    v->metaCalls--;
    clearValues(v->stack.data() + t, v->stack.data() + v->top);
    v->top = t;
    if (ok) v->stack[(size_t)target] = r;
    return ok;
}

// Starts a call of R[a] from the loop. Returns 0 to continue in a new frame
// or with the result stored, -1 on error.
int startCall(SQVM *v, int fidx, int nargs, int target) {
    Value fn = v->stack[(size_t)fidx];
    int base = fidx + 1;
    switch (fn.type) {
    case OT_CLOSURE: {
        Value gen;
        size_t n = v->frames.size();
        if (!enterClosure(v, fn.closure(), base, nargs, target, false, &gen)) return -1;
        if (v->frames.size() == n) v->stack[(size_t)target] = gen;
        return 0;
    }
    case OT_NATIVECLOSURE: {
        Value r;
        bool suspended;
        if (!callNative(v, fn.nclosure(), base, nargs, r, suspended)) return -1;
        if (suspended) {
            // The main VM suspends too: the host's call returns with the VM
            // suspended and may wake it up later.
            if (v->nativeDepth > 1) {
                vmRaise(v, "cannot suspend through native calls/metamethods");
                return -1;
            }
            v->suspendTarget = target;
            v->stack[(size_t)target] = Value();
            v->suspendValue = r; // carried to the caller of call/wakeup
            return 2;
        }
        v->stack[(size_t)target] = r;
        return 0;
    }
    case OT_CLASS: {
        SQClass *c = fn.cls();
        SQInstance *in = vmCreateInstance(v, c);
        v->stack[(size_t)base] = Value::object(in);
        v->stack[(size_t)target] = Value::object(in);
        if (c->constructorIdx < 0) return 0;
        Value ctor = c->methods[(size_t)c->constructorIdx].val;
        if (ctor.type == OT_CLOSURE) {
            Value gen;
            if (!enterClosure(v, ctor.closure(), base, nargs, -2, false, &gen)) return -1;
            return 0;
        }
        v->stack[(size_t)fidx] = ctor;
        Value r;
        bool susp;
        if (!callNative(v, ctor.nclosure(), base, nargs, r, susp)) return -1;
        v->stack[(size_t)target] = Value::object(in);
        return 0;
    }
    case OT_INSTANCE: case OT_TABLE: case OT_USERDATA: {
        Value mm = metaOf(v, fn, MT_CALL);
        if (mm.type == OT_NULL) { vmRaise(v, "attempt to call '%s'", typeName(fn.type)); return -1; }
        return callMetaCall(v, mm, fn, base, nargs, target) ? 0 : -1;
    }
    default:
        vmRaise(v, "attempt to call '%s'", typeName(fn.type));
        return -1;
    }
}

// Replaces the running frame by a call of R[a] when that is a plain script
// closure: 1 done, 0 not possible (make an ordinary call), -1 error. The
// callee inherits the frame's place: its result goes where the frame's
// would (a constructor's is dropped, the instance stays), and a generator
// frame's generator ends when it returns.
int tailCall(SQVM *v, const Instr &i) {
    CallFrame *f = &v->frames.back();
    Value *R = &v->stack[(size_t)f->base];
    const Value &fnv = R[i.a];
    if (fnv.type != OT_CLOSURE || fnv.closure()->proto->generator || (int)v->traps.size() != f->trapBase)
        return 0;
    if (!checkInterrupt(v)) return -1;
    f = &v->frames.back();
    R = &v->stack[(size_t)f->base];
    closeOuters(v, f->base);
    Value fn = R[i.a];
    int nargs = i.c;
    for (int k = 0; k < nargs; k++) v->stack[(size_t)(f->base + k)] = R[i.a + 1 + k];
    // (the slot below the frame stays: a constructor's instance is there, or
    // below a generator a register of its caller)
    CallFrame saved = *f;
    v->frames.pop_back();
    int target = saved.target == -2 ? -1 : saved.target;
    if (!enterClosure(v, fn.closure(), saved.base, nargs, target, saved.boundary, nullptr)) {
        v->frames.push_back(saved);
        return -1;
    }
    CallFrame &nf = v->frames.back();
    nf.tailcalls = saved.tailcalls + 1;
    nf.raise = saved.raise;
    nf.gen = saved.gen;
    return 1;
}

// Suspends the running generator frame with R[a] (or null): -1 error, 1 when
// the frame was the boundary of execute() (result set), 0 to go on.
int yieldFrame(SQVM *v, const Instr &i, Value &result) {
    CallFrame *f = &v->frames.back();
    if (!f->gen) return vmRaise(v, "cannot yield outside a generator"), -1;
    if (hooked(v)) {
        hookReturn(v);
        f = &v->frames.back();
    }
    SQClosure *cl = static_cast<SQClosure *>(f->fn);
    Value *R = &v->stack[(size_t)f->base];
    SQGenerator *g = f->gen;
    Value rv = i.d ? Value() : R[i.a];
    // the try blocks open in the generator wait with it for the next resume
    g->traps.clear();
    for (size_t k = (size_t)f->trapBase; k < v->traps.size(); k++)
        g->traps.push_back({v->traps[k].catchPc, v->traps[k].stackOffset, v->traps[k].exReg});
    v->traps.resize((size_t)f->trapBase);
    g->outers.clear();
    for (SQOuter *o = v->openOuters; o && o->stackIdx >= f->base; o = o->nextOpen)
        g->outers.push_back({o, o->stackIdx - f->base});
    closeOuters(v, f->base);
    int n = cl->proto->stackSize;
    g->regs.assign(R, R + n);
    g->pc = (int)(f->pc - cl->proto->code.data());
    g->state = SQGenerator::SUSPENDED;
    CallFrame fr = *f;
    v->frames.pop_back();
    for (int k = 0; k < n; k++) v->stack[(size_t)fr.base + (size_t)k] = Value();
    if (fr.boundary) { result = rv; return 1; }
    v->stack[(size_t)fr.target] = rv;
    CallFrame &caller = v->frames.back();
    v->top = caller.base + static_cast<SQClosure *>(caller.fn)->proto->stackSize;
    return 0;
}
