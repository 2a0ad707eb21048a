// The public sq_* functions: each converts its stack index, calls one internal
// routine and adjusts the stack.
#include "api_internal.h"
#include "compiler.h"
#include "internal_hooks.h"
#include "state.h"
#include "vm.h"

#include <algorithm>
#include <cstdio>
#include <string>

// ---------------------------------------------------------------- VM

extern "C++" void sqstd_register_baselib_internal(HSQUIRRELVM v);

// Builds the shared state first, then the main VM on it, then the three tables, since registering
// the base library needs a VM with its root table in place. The stack only grows here: a size
// below the one the VM starts with changes scriptStackSize but not the storage, and zero or a
// negative size changes neither. The caller owns the result and ends it with sq_close.
HSQUIRRELVM sq_open(SQInteger initialstacksize) {
    SQSharedState *ss = new SQSharedState();
    SQVM *v = new SQVM(ss);
    ss->link(v);
    ss->mainVM = v;
    if (initialstacksize > 0 && (size_t)initialstacksize > v->stack.size()) v->growStack((int)initialstacksize);
    if (initialstacksize > 0) v->scriptStackSize = (int)initialstacksize;
    v->updateCallLimit();
    v->root = Value::object(ss->newTable());
    ss->registry = Value::object(ss->newTable());
    ss->consts = Value::object(ss->newTable());
    ss->ctorName = ss->str("constructor");
    ss->oomMessage = ss->str("not enough memory");
    bool ok;
    vmNewClass(v, nullptr, Value(), ok); // initialises the metamethod names
    sqstd_register_baselib_internal(v);
    vmAttachFastNatives(ss);
    return v;
}

// The new thread shares the friend's SQSharedState, and with it the registry, const table, print
// functions, limits and cancel flag. Root table, error handler, hooks and foreign pointer are
// copied as they are now, so replacing one on the friend later does not reach the thread. The
// thread is pushed on the friend's stack, and that reference belongs to the collector, not to the
// caller.
HSQUIRRELVM sq_newthread(HSQUIRRELVM friendvm, SQInteger initialstacksize) {
    SQSharedState *ss = friendvm->ss;
    SQVM *t = new SQVM(ss);
    ss->link(t);
    if (initialstacksize > 0 && (size_t)initialstacksize > t->stack.size()) t->growStack((int)initialstacksize);
    if (initialstacksize > 0) t->scriptStackSize = (int)initialstacksize;
    t->updateCallLimit();
    t->root = friendvm->root;
    t->errorHandler = friendvm->errorHandler;
    t->debugHook = friendvm->debugHook;
    t->nativeDebugHook = friendvm->nativeDebugHook;
    // Derived from both hook kinds, because either a script closure or a native hook is enough to
    // need the hook path.
    t->hooked = t->debugHook.type != OT_NULL || t->nativeDebugHook;
    t->foreign = friendvm->foreign;
    friendvm->push(Value::object(t));
    return t;
}

void sq_seterrorhandler(HSQUIRRELVM v) {
    // Anything that cannot be called leaves the current handler in place.
    Value h = v->topv();
    // Null is accepted too and removes the handler. The value is popped in either case, so the
    // caller's stack ends the same whether or not it was taken.
    if (h.type == OT_CLOSURE || h.type == OT_NATIVECLOSURE || h.type == OT_NULL) v->errorHandler = h;
    v->pop();
}

// Only the main VM tears the engine down. Its release hook runs before freeAll, while the engine's
// objects still exist. Afterwards neither v nor a thread made from it may be used, as the shared
// state they point to is gone.
void sq_close(HSQUIRRELVM v) {
    SQSharedState *ss = v->ss;
    if (v != ss->mainVM) return; // threads are collected with their owner
    if (v->releaseHook) v->releaseHook(v->foreign, 0);
    ss->freeAll();
    delete ss;
}

void sq_setforeignptr(HSQUIRRELVM v, SQUserPointer p) { v->foreign = p; }
SQUserPointer sq_getforeignptr(HSQUIRRELVM v) { return v->foreign; }
// Kept on the shared state, so all threads of one engine see the same pointer, while
// sq_setforeignptr sets one per VM.
void sq_setsharedforeignptr(HSQUIRRELVM v, SQUserPointer p) { v->ss->sharedForeign = p; }
SQUserPointer sq_getsharedforeignptr(HSQUIRRELVM v) { return v->ss->sharedForeign; }
void sq_setvmreleasehook(HSQUIRRELVM v, SQRELEASEHOOK hook) { v->releaseHook = hook; }
SQRELEASEHOOK sq_getvmreleasehook(HSQUIRRELVM v) { return v->releaseHook; }
void sq_setsharedreleasehook(HSQUIRRELVM v, SQRELEASEHOOK hook) { v->ss->sharedHook = hook; }
SQRELEASEHOOK sq_getsharedreleasehook(HSQUIRRELVM v) { return v->ss->sharedHook; }

// Both functions live on the shared state: setting them through one thread changes the output of
// the main VM and its other threads as well.
void sq_setprintfunc(HSQUIRRELVM v, SQPRINTFUNCTION printfunc, SQPRINTFUNCTION errfunc) {
    v->ss->printFn = printfunc;
    v->ss->errorFn = errfunc;
}
SQPRINTFUNCTION sq_getprintfunc(HSQUIRRELVM v) { return v->ss->printFn; }
SQPRINTFUNCTION sq_geterrorfunc(HSQUIRRELVM v) { return v->ss->errorFn; }

// Suspends nothing by itself. A native suspends its VM by returning this flag as its own result.
SQRESULT sq_suspendvm(HSQUIRRELVM) { return SQ_SUSPEND_FLAG; }

SQRESULT sq_wakeupvm(HSQUIRRELVM v, SQBool resumedret, SQBool retval, SQBool raiseerror, SQBool throwerror) {
    Value wake;
    // The wake-up value is taken off the stack before the VM continues, so it is consumed even
    // when the wake-up then fails. Without resumedret the suspended call receives null.
    if (resumedret) { wake = v->topv(); v->pop(); }
    Value result;
    if (!vmWakeup(v, wake, result, raiseerror != 0, throwerror != 0)) return SQ_ERROR;
    if (retval) v->push(result);
    return SQ_OK;
}

SQInteger sq_getvmstate(HSQUIRRELVM v) { return v->state; }
SQInteger sq_getversion() { return SQUIRREL_VERSION_NUMBER; }

// ---------------------------------------------------------------- compiler

SQRESULT sq_compilebuffer(HSQUIRRELVM v, const SQChar *s, SQInteger size, const SQChar *sourcename,
                          SQBool raiseerror) {
    std::string msg;
    int line = 0, col = 0;
    const char *name = sourcename ? sourcename : "unnamed";
    // Stays null when compileScript fails or runs out of memory, and that null is the single sign
    // of failure tested below.
    SQFuncProto *p = nullptr;
    try {
        // A negative size means that s ends at its first zero byte; with a given size the text
        // needs no terminator.
        p = compileScript(v->ss, s, size < 0 ? strlen(s) : (size_t)size, name, msg, line, col);
    } catch (const std::bad_alloc &) {
        // The exception must not cross into the host's code, so it becomes an ordinary compile
        // error with p still null.
        msg = "not enough memory";
    }
    if (!p) {
        v->lastError = v->ss->str(msg);
        // lastError is set in any case; raiseerror only decides whether the handler is told as
        // well. With SQFalse the caller can still fetch the message through sq_getlasterror.
        if (raiseerror && v->ss->compilerErrorHandler)
            v->ss->compilerErrorHandler(v, msg.c_str(), name, line, col);
        return SQ_ERROR;
    }
    // Compiling runs nothing. The script's top level is now a closure on the stack, and sq_call
    // has to run it before its globals exist.
    v->push(Value::object(vmNewClosure(v, p, nullptr, 0)));
    return SQ_OK;
}

SQRESULT sq_compile(HSQUIRRELVM v, SQLEXREADFUNC read, SQUserPointer p, const SQChar *sourcename,
                    SQBool raiseerror) {
    std::string buf;
    for (;;) {
        SQInteger c = read(p);
        // Zero and negative values both end the source. A reader must therefore deliver bytes as 1
        // to 255: byte 0xC3 returned as a signed char would arrive as -61 and cut the script off
        // there.
        if (c <= 0) break;
        buf += (char)c;
    }
    return sq_compilebuffer(v, buf.data(), (SQInteger)buf.size(), sourcename, raiseerror);
}

void sq_enabledebuginfo(HSQUIRRELVM v, SQBool enable) { v->ss->debugInfo = enable != 0; }
void sq_notifyallexceptions(HSQUIRRELVM v, SQBool enable) { v->ss->notifyAll = enable != 0; }
void sq_setcompilererrorhandler(HSQUIRRELVM v, SQCOMPILERERROR f) { v->ss->compilerErrorHandler = f; }

// ---------------------------------------------------------------- stack

void sq_push(HSQUIRRELVM v, SQInteger idx) { Value x = at(v, idx); v->push(x); }
void sq_pop(HSQUIRRELVM v, SQInteger n) { v->pop((int)n); }
void sq_poptop(HSQUIRRELVM v) { v->pop(); }
// Moves the values above the slot down by one, then pops the duplicate left on top. With a, b, c
// on the stack, removing b copies c into its place and pops the old c, leaving a, c. An index
// outside the stack changes nothing.
void sq_remove(HSQUIRRELVM v, SQInteger idx) {
    int i = absIndex(v, idx);
    if (i < 0 || i >= v->top) return;
    for (int k = i; k < v->top - 1; k++) v->stack[(size_t)k] = v->stack[(size_t)k + 1];
    v->pop();
}
// Counted from the current call's stack base, so a native sees the number of its own arguments and
// not what its callers have on the stack.
SQInteger sq_gettop(HSQUIRRELVM v) { return v->top - stackBase(v); }
// newtop is relative to the current call's base. With a base of 10, a top of 11 and newtop 3, the
// target is 13, so slots 11 and 12 are filled with null. The storage must be grown before those
// slots are written.
void sq_settop(HSQUIRRELVM v, SQInteger newtop) {
    int t = stackBase(v) + (int)newtop;
    if (t > v->top) {
        if (t > (int)v->stack.size()) v->growStack(t);
        for (int i = v->top; i < t; i++) v->stack[(size_t)i] = Value();
        v->top = t;
    } else {
        while (v->top > t) v->pop();
    }
}
// Grows the storage but leaves the top alone, so sq_gettop does not change. Do not hold a
// reference to a stack slot across this call, since growing may move the slots.
SQRESULT sq_reservestack(HSQUIRRELVM v, SQInteger nsize) {
    if (v->top + (int)nsize > (int)v->stack.size()) v->growStack(v->top + (int)nsize);
    return SQ_OK;
}
// The value at -2 is the left operand and the one at -1 the right. Both stay on the stack for the
// caller to pop.
SQInteger sq_cmp(HSQUIRRELVM v) {
    int r = 0;
    vmCompare(v, at(v, -2), at(v, -1), r);
    return r;
}
// Copies the value: src keeps its own, and idx is resolved against the stack of src, not dest.
void sq_move(HSQUIRRELVM dest, HSQUIRRELVM src, SQInteger idx) { dest->push(at(src, idx)); }

// ---------------------------------------------------------------- creation

SQUserPointer sq_newuserdata(HSQUIRRELVM v, SQUnsignedInteger size) {
    SQUserData *u = v->ss->alloc<SQUserData>((SQInteger)size);
    v->push(Value::object(u));
    // Points into the userdata object itself. It is good only while the object lives, and the
    // reference just pushed is at first the only thing that keeps it alive.
    return u->mem.data();
}
void sq_newtable(HSQUIRRELVM v) { v->push(Value::object(v->ss->newTable())); }
// The size is a hint in the interface and is ignored here.
void sq_newtableex(HSQUIRRELVM v, SQInteger) { sq_newtable(v); }
void sq_newarray(HSQUIRRELVM v, SQInteger size) {
    v->push(Value::object(v->ss->newArray(size > 0 ? (size_t)size : 0)));
}

void sq_newclosure(HSQUIRRELVM v, SQFUNCTION func, SQInteger nfreevars) {
    SQNativeClosure *nc = v->ss->alloc<SQNativeClosure>(func);
    // Reads the free variables in the order they were pushed: with nfreevars 2, i = 0 reads index
    // -2 and i = 1 reads -1. They are popped only after the closure holds them.
    for (SQInteger i = 0; i < nfreevars; i++) nc->outers.push_back(at(v, -nfreevars + i));
    v->pop((int)nfreevars);
    v->push(Value::object(nc));
}

// Turns the mask string into one bit mask per parameter. For "t|yi", 't' opens a mask, 'y' after
// '|' joins it as table or class, 'i' closes that mask and opens the integer one, and the end of
// the string closes the last, giving two entries. The closure stays on the stack.
SQRESULT sq_setparamscheck(HSQUIRRELVM v, SQInteger nparamscheck, const SQChar *typemask) {
    Value &o = at(v, -1);
    if (o.type != OT_NATIVECLOSURE) return fail(v, "native closure expected");
    SQNativeClosure *nc = o.nclosure();
    nc->nparamscheck = nparamscheck;
    nc->typecheck.clear();
    if (typemask) {
        SQInteger mask = 0;
        bool pending = false;
        for (const char *p = typemask;; p++) {
            char c = *p;
            if (c == '|') continue;
            if (c == ' ') continue;
            // A mask is stored only when the next one begins, so the last is still pending here.
            // An empty string stores none.
            if (c == 0) { if (pending) nc->typecheck.push_back(mask); break; }
            SQInteger m = 0;
            switch (c) {
            case 'o': m = _RT_NULL; break;
            case 'i': m = _RT_INTEGER; break;
            case 'f': m = _RT_FLOAT; break;
            case 'n': m = _RT_INTEGER | _RT_FLOAT; break;
            case 's': m = _RT_STRING; break;
            case 't': m = _RT_TABLE; break;
            case 'a': m = _RT_ARRAY; break;
            case 'u': m = _RT_USERDATA; break;
            case 'c': m = _RT_CLOSURE | _RT_NATIVECLOSURE; break;
            case 'g': m = _RT_GENERATOR; break;
            case 'p': m = _RT_USERPOINTER; break;
            case 'v': m = _RT_THREAD; break;
            case 'x': m = _RT_INSTANCE; break;
            case 'y': m = _RT_CLASS; break;
            case 'b': m = _RT_BOOL; break;
            case 'w': m = _RT_WEAKREF; break;
            // -1 has all bits set, so '.' accepts any type, and joining further letters to it with
            // '|' leaves it -1.
            case '.': m = -1; break;
            default: return fail(v, "invalid typemask");
            }
            // a '|' before this letter joins it to the previous mask
            if (pending && p > typemask && p[-1] == '|') {
                mask = (mask == -1 || m == -1) ? -1 : (mask | m);
            } else {
                if (pending) nc->typecheck.push_back(mask);
                mask = m;
                pending = true;
            }
        }
        // Takes the parameter count from the mask itself: "t|yi" yields 2, one for each finished
        // mask and not one for each letter.
        if (nparamscheck == SQ_MATCHTYPEMASKSTRING) nc->nparamscheck = (SQInteger)nc->typecheck.size();
    }
    return SQ_OK;
}

// Makes a copy of the closure at idx with the top value as its bound environment; the original is
// untouched. On success the environment is replaced by the copy, while on a wrong target it stays
// on the stack. idx is resolved before the pop, so a negative index counts the environment too.
SQRESULT sq_bindenv(HSQUIRRELVM v, SQInteger idx) {
    Value fn = at(v, idx);
    Value env = v->topv();
    if (fn.type == OT_CLOSURE) {
        SQClosure *src = fn.closure();
        SQClosure *c = v->ss->alloc<SQClosure>(src->proto);
        // These are references to captured variables, so the copy and the original go on sharing
        // them: an assignment made through one is seen by the other.
        c->outers = src->outers;
        c->defaults = src->defaults;
        c->base = src->base;
        c->root = src->root;
        c->env = env;
        v->pop();
        v->push(Value::object(c));
        return SQ_OK;
    }
    if (fn.type == OT_NATIVECLOSURE) {
        SQNativeClosure *src = fn.nclosure();
        // alloc already links the copy into the collector's list; copying the
        // whole object would overwrite that link
        SQNativeClosure *c = v->ss->alloc<SQNativeClosure>(src->fn);
        // A native closure holds its free variables as plain values, so this copy gets a set of
        // its own. Changing one later with sq_setfreevariable does not affect the source.
        c->outers = src->outers;
        c->typecheck = src->typecheck;
        c->nparamscheck = src->nparamscheck;
        c->name = src->name;
        c->env = env;
        v->pop();
        v->push(Value::object(c));
        return SQ_OK;
    }
    return fail(v, "the target is not a closure");
}

// The table is taken from the top and popped only on success; after an error the caller still has
// it to remove.
SQRESULT sq_setclosureroot(HSQUIRRELVM v, SQInteger idx) {
    Value fn = at(v, idx), r = v->topv();
    if (fn.type != OT_CLOSURE) return fail(v, "closure expected");
    if (r.type != OT_TABLE) return fail(v, "invalid type");
    fn.closure()->root = r.table();
    v->pop();
    return SQ_OK;
}
SQRESULT sq_getclosureroot(HSQUIRRELVM v, SQInteger idx) {
    Value fn = at(v, idx);
    if (fn.type != OT_CLOSURE) return fail(v, "closure expected");
    // A closure without a root of its own reports the root table of the VM that asks.
    v->push(fn.closure()->root ? Value::object(fn.closure()->root) : v->root);
    return SQ_OK;
}

// A null pointer pushes the script's null and not an empty string. With a negative len the text
// ends at its first zero byte; an explicit len can carry zero bytes along.
void sq_pushstring(HSQUIRRELVM v, const SQChar *s, SQInteger len) {
    if (!s) { v->push(Value()); return; }
    v->push(v->ss->str(s, len < 0 ? strlen(s) : (size_t)len));
}
void sq_pushfloat(HSQUIRRELVM v, SQFloat f) { v->push(Value::number(f)); }
void sq_pushinteger(HSQUIRRELVM v, SQInteger n) { v->push(Value::integer(n)); }
void sq_pushbool(HSQUIRRELVM v, SQBool b) { v->push(Value::boolean(b != 0)); }
void sq_pushuserpointer(HSQUIRRELVM v, SQUserPointer p) { v->push(Value::userpointer(p)); }
void sq_pushnull(HSQUIRRELVM v) { v->push(Value()); }
void sq_pushthread(HSQUIRRELVM v, HSQUIRRELVM thread) { v->push(Value::object(thread)); }

SQObjectType sq_gettype(HSQUIRRELVM v, SQInteger idx) { return at(v, idx).type; }

SQRESULT sq_typeof(HSQUIRRELVM v, SQInteger idx) {
    Value out;
    if (!vmTypeOf(v, at(v, idx), out)) return SQ_ERROR;
    v->push(out);
    return SQ_OK;
}

// The meaning depends on the type: bytes for strings and userdata, entries for tables and arrays,
// and the user data size of the class for classes and instances. An instance therefore does not
// report its number of fields. An unsupported type returns the error result in place of a size.
SQInteger sq_getsize(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    switch (o.type) {
    case OT_STRING: return o.str()->len;
    case OT_TABLE: return (SQInteger)o.table()->count;
    case OT_ARRAY: return (SQInteger)o.array()->items.size();
    case OT_USERDATA: return o.userdata()->size;
    case OT_INSTANCE: return o.instance()->cls->udsize;
    case OT_CLASS: return o.cls()->udsize;
    default: return fail(v, "type not supported");
    }
}

SQHash sq_gethash(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    if (o.type == OT_STRING) return o.str()->hash;
    // Folds the upper 32 bits into the lower ones, so that both halves still count if SQHash is
    // narrower than the raw value.
    return (SQHash)(o.raw ^ (o.raw >> 32));
}

SQRESULT sq_getbase(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    if (o.type != OT_CLASS) return fail(v, "invalid type");
    // A class without a base is no error: null is pushed, so the caller always has one value to
    // pop after success.
    v->push(o.cls()->base ? Value::object(o.cls()->base) : Value());
    return SQ_OK;
}

SQBool sq_instanceof(HSQUIRRELVM v) {
    bool r = false;
    // A check that fails and a plain "no" both come back as SQFalse. The two operands stay on the
    // stack.
    if (!vmInstanceOf(v, at(v, -2), at(v, -1), r)) return SQFalse;
    return r ? SQTrue : SQFalse;
}

SQRESULT sq_tostring(HSQUIRRELVM v, SQInteger idx) {
    Value out, o = at(v, idx);
    if (!vmToString(v, o, out)) return SQ_ERROR;
    v->push(out);
    return SQ_OK;
}

void sq_tobool(HSQUIRRELVM v, SQInteger idx, SQBool *b) { *b = isFalse(at(v, idx)) ? SQFalse : SQTrue; }

// Hands out the string object's own characters, which are valid only while that string is alive;
// copy them before popping the last reference. A wrong type returns SQ_ERROR without a message, as
// do the getters down to sq_getuserpointer, so a native that passes the error on should set its
// own text first.
SQRESULT sq_getstring(HSQUIRRELVM v, SQInteger idx, const SQChar **c) {
    Value &o = at(v, idx);
    if (o.type != OT_STRING) return SQ_ERROR;
    *c = o.str()->data;
    return SQ_OK;
}
SQRESULT sq_getinteger(HSQUIRRELVM v, SQInteger idx, SQInteger *i) {
    Value &o = at(v, idx);
    if (o.type == OT_INTEGER) { *i = o.i; return SQ_OK; }
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (o.type == OT_FLOAT) { *i = (SQInteger)o.f; return SQ_OK; }
    if (o.type == OT_BOOL) { *i = o.i; return SQ_OK; }
    return SQ_ERROR;
}
// Unlike sq_getinteger this does not take a bool.
SQRESULT sq_getfloat(HSQUIRRELVM v, SQInteger idx, SQFloat *f) {
    Value &o = at(v, idx);
    if (o.type == OT_FLOAT) { *f = o.f; return SQ_OK; }
    if (o.type == OT_INTEGER) { *f = (SQFloat)o.i; return SQ_OK; }
    return SQ_ERROR;
}
// Only a real bool is accepted. For the truth of any other value use sq_tobool.
SQRESULT sq_getbool(HSQUIRRELVM v, SQInteger idx, SQBool *b) {
    Value &o = at(v, idx);
    if (o.type != OT_BOOL) return SQ_ERROR;
    *b = o.i ? SQTrue : SQFalse;
    return SQ_OK;
}
SQRESULT sq_getthread(HSQUIRRELVM v, SQInteger idx, HSQUIRRELVM *thread) {
    Value &o = at(v, idx);
    if (o.type != OT_THREAD) return SQ_ERROR;
    *thread = o.thread();
    return SQ_OK;
}
SQRESULT sq_getuserpointer(HSQUIRRELVM v, SQInteger idx, SQUserPointer *p) {
    Value &o = at(v, idx);
    if (o.type != OT_USERPOINTER) return SQ_ERROR;
    *p = o.p;
    return SQ_OK;
}
// typetag may be null when the caller does not need the tag; p may not.
SQRESULT sq_getuserdata(HSQUIRRELVM v, SQInteger idx, SQUserPointer *p, SQUserPointer *typetag) {
    Value &o = at(v, idx);
    if (o.type != OT_USERDATA) return fail(v, "userdata expected");
    *p = o.userdata()->mem.data();
    if (typetag) *typetag = o.userdata()->typetag;
    return SQ_OK;
}
// An instance cannot be given a tag of its own. sq_getobjtypetag reads the one of its class.
SQRESULT sq_settypetag(HSQUIRRELVM v, SQInteger idx, SQUserPointer typetag) {
    Value &o = at(v, idx);
    if (o.type == OT_USERDATA) o.userdata()->typetag = typetag;
    else if (o.type == OT_CLASS) o.cls()->typetag = typetag;
    else return fail(v, "invalid object type");
    return SQ_OK;
}
SQRESULT sq_gettypetag(HSQUIRRELVM v, SQInteger idx, SQUserPointer *typetag) {
    // Goes through the raw object form so that stack values and host-held objects follow the same
    // rules on which types carry a tag.
    HSQOBJECT o = toObj(at(v, idx));
    if (SQ_FAILED(sq_getobjtypetag(&o, typetag))) return fail(v, "invalid object type");
    return SQ_OK;
}
// Returns no result, so a type without a release hook is passed over silently.
void sq_setreleasehook(HSQUIRRELVM v, SQInteger idx, SQRELEASEHOOK hook) {
    Value &o = at(v, idx);
    if (o.type == OT_USERDATA) o.userdata()->hook = hook;
    else if (o.type == OT_INSTANCE) o.instance()->hook = hook;
    else if (o.type == OT_CLASS) o.cls()->hook = hook;
}
// A null result means either that no hook is set or that the value cannot have one.
SQRELEASEHOOK sq_getreleasehook(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    if (o.type == OT_USERDATA) return o.userdata()->hook;
    if (o.type == OT_INSTANCE) return o.instance()->hook;
    if (o.type == OT_CLASS) return o.cls()->hook;
    return nullptr;
}
// One buffer serves the whole engine. It never shrinks, and a larger request may move it, so treat
// the pointer as good only until the next call. The extra byte leaves room for a terminator and
// keeps element 0 valid for a minsize of 0.
SQChar *sq_getscratchpad(HSQUIRRELVM v, SQInteger minsize) {
    if (minsize < 0) minsize = 0;
    if (v->ss->scratch.size() < (size_t)minsize + 1) v->ss->scratch.resize((size_t)minsize + 1);
    return &v->ss->scratch[0];
}


SQRESULT sq_getfunctioninfo(HSQUIRRELVM v, SQInteger level, SQFunctionInfo *fi) {
    CallFrame *f = frameAt(v, level);
    if (!f || f->fn->otype != OT_CLOSURE) return fail(v, "the object is not a closure");
    SQFuncProto *p = static_cast<SQClosure *>(f->fn)->proto;
    // The id is the function prototype, so all closures created from the same function report the
    // same funcid.
    fi->funcid = p;
    // Points into the prototype's string; the caller must not free it and must copy it to keep it
    // beyond the function's life.
    fi->name = p->name.type == OT_STRING ? p->name.str()->data : "unknown";
    fi->source = p->source.type == OT_STRING ? p->source.str()->data : "unknown";
    fi->line = p->firstLine;
    return SQ_OK;
}

SQRESULT sq_getclosureinfo(HSQUIRRELVM v, SQInteger idx, SQUnsignedInteger *nparams,
                           SQUnsignedInteger *nfreevars) {
    Value &o = at(v, idx);
    if (o.type == OT_CLOSURE) {
        *nparams = (SQUnsignedInteger)o.closure()->proto->nparams;
        *nfreevars = (SQUnsignedInteger)o.closure()->outers.size();
        return SQ_OK;
    }
    if (o.type == OT_NATIVECLOSURE) {
        *nparams = (SQUnsignedInteger)o.nclosure()->nparamscheck;
        *nfreevars = (SQUnsignedInteger)o.nclosure()->outers.size();
        return SQ_OK;
    }
    return fail(v, "the object is not a closure");
}

SQRESULT sq_getclosurename(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    if (o.type == OT_CLOSURE) { v->push(o.closure()->proto->name); return SQ_OK; }
    if (o.type == OT_NATIVECLOSURE) { v->push(o.nclosure()->name); return SQ_OK; }
    return fail(v, "the target is not a closure");
}

SQRESULT sq_setnativeclosurename(HSQUIRRELVM v, SQInteger idx, const SQChar *name) {
    Value &o = at(v, idx);
    if (o.type != OT_NATIVECLOSURE) return fail(v, "the object is not a nativeclosure");
    o.nclosure()->name = v->ss->str(name);
    return SQ_OK;
}

SQRESULT sq_setinstanceup(HSQUIRRELVM v, SQInteger idx, SQUserPointer p) {
    Value &o = at(v, idx);
    if (o.type != OT_INSTANCE) return fail(v, "the object is not a class instance");
    // Only the pointer is stored. The memory behind it stays the host's concern, for example
    // through a release hook on the instance.
    o.instance()->up = p;
    return SQ_OK;
}

SQRESULT sq_getinstanceup(HSQUIRRELVM v, SQInteger idx, SQUserPointer *p, SQUserPointer typetag) {
    Value &o = at(v, idx);
    if (o.type != OT_INSTANCE) return fail(v, "the object is not a class instance");
    // Walks from the instance's class up through its bases, so an instance of a derived class also
    // passes with the tag of its base. A null typetag skips the check, and on a mismatch p is not
    // written.
    if (typetag) {
        bool found = false;
        for (SQClass *c = o.instance()->cls; c; c = c->base)
            if (c->typetag == typetag) { found = true; break; }
        if (!found) return fail(v, "invalid type tag");
    }
    *p = o.instance()->up;
    return SQ_OK;
}

SQRESULT sq_setclassudsize(HSQUIRRELVM v, SQInteger idx, SQInteger udsize) {
    Value &o = at(v, idx);
    if (o.type != OT_CLASS) return fail(v, "the object is not a class");
    // A class is locked once it has been instantiated; a new size would then no longer fit the
    // instances already made.
    if (o.cls()->locked) return fail(v, "the class is locked");
    o.cls()->udsize = udsize;
    return SQ_OK;
}

SQRESULT sq_newclass(HSQUIRRELVM v, SQBool hasbase) {
    SQClass *base = nullptr;
    if (hasbase) {
        Value b = v->topv();
        if (b.type != OT_CLASS) return fail(v, "invalid base type");
        base = b.cls();
    }
    bool ok;
    SQClass *c = vmNewClass(v, base, Value(), ok);
    // The base stays on the stack until the new class exists, so it remains referenced while
    // vmNewClass allocates. A base of the wrong type is left there for the caller.
    if (hasbase) v->pop();
    v->push(Value::object(c));
    return ok ? SQ_OK : SQ_ERROR;
}

SQRESULT sq_createinstance(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    if (o.type != OT_CLASS) return fail(v, "the object is not a class");
    v->push(Value::object(vmCreateInstance(v, o.cls())));
    return SQ_OK;
}

// The members table maps a key to a packed integer: the low bit selects fields (1) or methods (0),
// and the remaining bits are the index. 7 therefore means fields[3] and 6 means methods[3]. The
// pointer returned leads into the class's own list, so use it before anything adds members. Null
// means that the key is unknown.
static ClassMember *findMember(SQClass *c, const Value &key) {
    Value m;
    if (!c->members->get(key, m)) return nullptr;
    return (m.i & 1) ? &c->fields[(size_t)(m.i >> 1)] : &c->methods[(size_t)(m.i >> 1)];
}

// Expects the key at -2 and the new attributes at -1, and on success replaces both with the old
// attributes. A null key addresses the class itself instead of a member. After an error both
// values are still on the stack.
SQRESULT sq_setattributes(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx);
    if (o.type != OT_CLASS) return fail(v, "the object is not a class");
    Value key = at(v, -2), val = at(v, -1), old;
    if (key.type == OT_NULL) { old = o.cls()->attrs; o.cls()->attrs = val; }
    else {
        ClassMember *m = findMember(o.cls(), key);
        if (!m) return fail(v, "wrong index");
        old = m->attrs;
        m->attrs = val;
    }
    v->pop(2);
    v->push(old);
    return SQ_OK;
}

// On success the key on top is replaced by the attributes, so the stack height does not change. An
// unknown key stays where it is.
SQRESULT sq_getattributes(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx);
    if (o.type != OT_CLASS) return fail(v, "the object is not a class");
    Value key = at(v, -1);
    if (key.type == OT_NULL) { v->pop(); v->push(o.cls()->attrs); return SQ_OK; }
    ClassMember *m = findMember(o.cls(), key);
    if (!m) return fail(v, "wrong index");
    v->pop();
    v->push(m->attrs);
    return SQ_OK;
}

SQRESULT sq_getclass(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    if (o.type != OT_INSTANCE) return fail(v, "the object is not a class instance");
    v->push(Value::object(o.instance()->cls));
    return SQ_OK;
}

void sq_weakref(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx);
    // Values outside the collector have no lifetime to track, so they are pushed as they are, and
    // the result need not be a weakref.
    if (!o.isGC()) { v->push(o); return; }
    // w refers to the map's own entry, so assigning it below also records it. A second call for
    // the same object then pushes the same weakref and creates no other.
    SQWeakRef *&w = v->ss->weakrefs[o.gc];
    if (!w) {
        w = v->ss->alloc<SQWeakRef>();
        w->target = o;
    }
    v->push(Value::object(w));
}

SQRESULT sq_getdefaultdelegate(HSQUIRRELVM v, SQObjectType t) {
    v->push(v->ss->delegateFor(t));
    return SQ_OK;
}

SQRESULT sq_getmemberhandle(HSQUIRRELVM v, SQInteger idx, HSQMEMBERHANDLE *handle) {
    Value o = at(v, idx);
    if (o.type != OT_CLASS) return fail(v, "wrong type");
    Value m;
    if (!o.cls()->members->get(at(v, -1), m)) return fail(v, "wrong index");
    // Unpacks the same integer as findMember: low bit 0 means the methods list, which also holds
    // static members. The handle keeps just this flag and the index, not the class, so it must not
    // be used with an unrelated class, where the same index would name another member.
    handle->_static = (m.i & 1) ? SQFalse : SQTrue;
    handle->_index = m.i >> 1;
    v->pop();
    return SQ_OK;
}

// Finds the storage behind a handle. Static members and methods come from the class even when o is
// an instance; fields come from the instance's own values, or from the class's defaults when o is
// the class. Null is returned for other types and for an index past the list; the cast to size_t
// makes a negative index fail the same test.
static Value *memberByHandle(Value o, const HSQMEMBERHANDLE *h) {
    SQClass *c = o.type == OT_INSTANCE ? o.instance()->cls : o.type == OT_CLASS ? o.cls() : nullptr;
    if (!c) return nullptr;
    if (h->_static) return (size_t)h->_index < c->methods.size() ? &c->methods[(size_t)h->_index].val : nullptr;
    if (o.type == OT_INSTANCE)
        return (size_t)h->_index < o.instance()->fields.size() ? &o.instance()->fields[(size_t)h->_index] : nullptr;
    return (size_t)h->_index < c->fields.size() ? &c->fields[(size_t)h->_index].val : nullptr;
}

SQRESULT sq_getbyhandle(HSQUIRRELVM v, SQInteger idx, const HSQMEMBERHANDLE *handle) {
    Value *p = memberByHandle(at(v, idx), handle);
    if (!p) return fail(v, "wrong index");
    v->push(*p);
    return SQ_OK;
}

// Writing a static member through an instance changes it for the whole class. The new value is
// popped only on success.
SQRESULT sq_setbyhandle(HSQUIRRELVM v, SQInteger idx, const HSQMEMBERHANDLE *handle) {
    Value *p = memberByHandle(at(v, idx), handle);
    if (!p) return fail(v, "wrong index");
    *p = v->topv();
    v->pop();
    return SQ_OK;
}

// ---------------------------------------------------------------- manipulation

void sq_pushroottable(HSQUIRRELVM v) { v->push(v->root); }
void sq_pushregistrytable(HSQUIRRELVM v) { v->push(v->ss->registry); }
void sq_pushconsttable(HSQUIRRELVM v) { v->push(v->ss->consts); }

SQRESULT sq_setroottable(HSQUIRRELVM v) {
    Value t = v->topv();
    // Null is allowed here, which leaves the VM without a root table, while sq_setconsttable
    // insists on a table.
    if (t.type != OT_TABLE && t.type != OT_NULL) return fail(v, "invalid type");
    v->root = t;
    v->pop();
    return SQ_OK;
}
SQRESULT sq_setconsttable(HSQUIRRELVM v) {
    Value t = v->topv();
    if (t.type != OT_TABLE) return fail(v, "invalid type, expected table");
    // Replaces the const table for all threads of the engine, whereas the root table belongs to a
    // single VM.
    v->ss->consts = t;
    v->pop();
    return SQ_OK;
}

SQRESULT sq_newslot(HSQUIRRELVM v, SQInteger idx, SQBool bstatic) {
    // All three are read before anything is popped, so a negative idx counts the key and value as
    // well: with the target directly below them it is -3. Both are popped on success and on
    // failure.
    Value o = at(v, idx), key = at(v, -2), val = at(v, -1);
    if (!vmNewSlot(v, o, key, val, bstatic != 0)) { v->pop(2); return SQ_ERROR; }
    v->pop(2);
    return SQ_OK;
}

SQRESULT sq_deleteslot(HSQUIRRELVM v, SQInteger idx, SQBool pushval) {
    Value o = at(v, idx), key = at(v, -1), out;
    // The key leaves the stack before the deletion is tried, so a failure needs no cleaning up by
    // the caller.
    v->pop();
    if (!vmDelete(v, o, key, out, false)) return SQ_ERROR;
    if (pushval) v->push(out);
    return SQ_OK;
}

SQRESULT sq_rawdeleteslot(HSQUIRRELVM v, SQInteger idx, SQBool pushval) {
    Value o = at(v, idx), key = at(v, -1), out;
    v->pop();
    if (o.type != OT_TABLE) return fail(v, "rawdeleteslot works only on tables");
    // The result of the lookup is not tested: deleting a key that is not there counts as success.
    o.table()->get(key, out);
    o.table()->remove(key);
    if (pushval) v->push(out);
    return SQ_OK;
}

SQRESULT sq_set(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx), key = at(v, -2), val = at(v, -1);
    // The last argument selects raw access, which sq_rawset turns on. Here it is off.
    bool ok = vmSet(v, o, key, val, false);
    v->pop(2);
    return ok ? SQ_OK : SQ_ERROR;
}

SQRESULT sq_get(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx), key = at(v, -1), out;
    // The key is consumed on failure too. A host that probes for an optional slot has nothing to
    // pop after SQ_ERROR.
    if (!vmGet(v, o, key, out, false)) { v->pop(); return SQ_ERROR; }
    v->pop();
    v->push(out);
    return SQ_OK;
}

SQRESULT sq_rawget(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx), key = at(v, -1), out;
    bool ok = false;
    switch (o.type) {
    case OT_TABLE: ok = o.table()->get(key, out); break;
    // The same lookup as in sq_get, but with the raw flag set. Tables are read directly in the
    // case above.
    case OT_ARRAY: case OT_INSTANCE: case OT_CLASS: ok = vmGet(v, o, key, out, true); break;
    default: v->pop(); return fail(v, "rawget works only on array/table/instance and class");
    }
    v->pop();
    if (!ok) return fail(v, "the index doesn't exist");
    v->push(out);
    return SQ_OK;
}

SQRESULT sq_rawset(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx), key = at(v, -2), val = at(v, -1);
    // Popped ahead of all checks, so every way out of this function has consumed the key and the
    // value.
    v->pop(2);
    if (key.type == OT_NULL) return fail(v, "null key");
    switch (o.type) {
    case OT_TABLE: o.table()->newSlot(key, val); return SQ_OK;
    case OT_CLASS:
        // an instantiated class takes no new fields here: nothing happens
        if (o.cls()->locked && val.type != OT_CLOSURE && val.type != OT_NATIVECLOSURE) return SQ_OK;
        return vmClassNewMember(v, o.cls(), key, val, Value(), false, true) ? SQ_OK : SQ_ERROR;
    case OT_INSTANCE: case OT_ARRAY: return vmSet(v, o, key, val, true) ? SQ_OK : SQ_ERROR;
    default: return fail(v, "rawset works only on array/table/class and instance");
    }
}

// Common part of sq_newmember and sq_rawnewmember. The caller pushes key, value and attributes in
// that order, and must push a null when there are no attributes, or the offsets are off by one.
// The three are popped once the target is known to be a class, whatever the outcome after that.
static SQRESULT newMember(HSQUIRRELVM v, SQInteger idx, SQBool bstatic, bool raw) {
    Value o = at(v, idx);
    if (o.type != OT_CLASS) return fail(v, "new member only works with classes");
    Value key = at(v, -3), val = at(v, -2), attrs = at(v, -1);
    v->pop(3);
    if (key.type == OT_NULL) return fail(v, "null key");
    return vmClassNewMember(v, o.cls(), key, val, attrs, bstatic != 0, raw) ? SQ_OK : SQ_ERROR;
}
SQRESULT sq_newmember(HSQUIRRELVM v, SQInteger idx, SQBool bstatic) { return newMember(v, idx, bstatic, false); }
SQRESULT sq_rawnewmember(HSQUIRRELVM v, SQInteger idx, SQBool bstatic) { return newMember(v, idx, bstatic, true); }

SQRESULT sq_arrayappend(HSQUIRRELVM v, SQInteger idx) {
    SQArray *a = arrayAt(v, idx);
    if (!a) return fail(v, "the object is not an array");
    // Taken before the append because push_back may enlarge the storage; accountArray needs the
    // old capacity to work out what was added.
    size_t cap = a->items.capacity();
    a->items.push_back(v->topv());
    v->ss->accountArray(a, cap);
    v->pop();
    return SQ_OK;
}
SQRESULT sq_arraypop(HSQUIRRELVM v, SQInteger idx, SQBool pushval) {
    SQArray *a = arrayAt(v, idx);
    if (!a) return fail(v, "the object is not an array");
    if (a->items.empty()) return fail(v, "empty array");
    Value x = a->items.back();
    // Removing the last element never changes a vector's capacity, so there is nothing to account
    // for here. The same holds for erase in sq_arrayremove.
    a->items.pop_back();
    if (pushval) v->push(x);
    return SQ_OK;
}
SQRESULT sq_arrayresize(HSQUIRRELVM v, SQInteger idx, SQInteger newsize) {
    SQArray *a = arrayAt(v, idx);
    if (!a) return fail(v, "the object is not an array");
    if (newsize < 0) return fail(v, "negative size");
    size_t cap = a->items.capacity();
    // Added elements start as null. Shrinking drops elements from the end but keeps the capacity.
    a->items.resize((size_t)newsize);
    v->ss->accountArray(a, cap);
    return SQ_OK;
}
SQRESULT sq_arrayreserve(HSQUIRRELVM v, SQInteger idx, SQInteger n) {
    SQArray *a = arrayAt(v, idx);
    if (!a) return fail(v, "the object is not an array");
    size_t cap = a->items.capacity();
    // Reserving changes the capacity only, not the array's size as a script sees it. A request at
    // or below the present capacity has no effect.
    if (n > 0) a->items.reserve((size_t)n);
    v->ss->accountArray(a, cap);
    return SQ_OK;
}
SQRESULT sq_arrayreverse(HSQUIRRELVM v, SQInteger idx) {
    SQArray *a = arrayAt(v, idx);
    if (!a) return fail(v, "the object is not an array");
    std::reverse(a->items.begin(), a->items.end());
    return SQ_OK;
}
SQRESULT sq_arrayremove(HSQUIRRELVM v, SQInteger idx, SQInteger itemidx) {
    SQArray *a = arrayAt(v, idx);
    if (!a) return fail(v, "the object is not an array");
    if (itemidx < 0 || (size_t)itemidx >= a->items.size()) return fail(v, "index out of range");
    a->items.erase(a->items.begin() + itemidx);
    return SQ_OK;
}
SQRESULT sq_arrayinsert(HSQUIRRELVM v, SQInteger idx, SQInteger destpos) {
    SQArray *a = arrayAt(v, idx);
    if (!a) return fail(v, "the object is not an array");
    // A position equal to the size is valid and appends: for an array of two elements 2 is
    // accepted and 3 is refused. The value is popped on a bad position, but not when the target is
    // no array.
    if (destpos < 0 || (size_t)destpos > a->items.size()) { v->pop(); return fail(v, "index out of range"); }
    size_t cap = a->items.capacity();
    a->items.insert(a->items.begin() + destpos, v->topv());
    v->ss->accountArray(a, cap);
    v->pop();
    return SQ_OK;
}

SQRESULT sq_setdelegate(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx), d = v->topv();
    // A null delegate is accepted and removes the present one. The top value is popped only after
    // success.
    if (d.type != OT_TABLE && d.type != OT_NULL) return fail(v, "invalid type");
    if (!vmSetDelegate(v, o, d)) return SQ_ERROR;
    v->pop();
    return SQ_OK;
}
SQRESULT sq_getdelegate(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    SQTable *d = nullptr;
    if (o.type == OT_TABLE) d = o.table()->delegate;
    else if (o.type == OT_USERDATA) d = o.userdata()->delegate;
    else return fail(v, "wrong type");
    v->push(d ? Value::object(d) : Value());
    return SQ_OK;
}
SQRESULT sq_clone(HSQUIRRELVM v, SQInteger idx) {
    Value out, o = at(v, idx);
    if (!vmClone(v, o, out)) return SQ_ERROR;
    v->push(out);
    return SQ_OK;
}
SQRESULT sq_setfreevariable(HSQUIRRELVM v, SQInteger idx, SQInteger nval) {
    Value o = at(v, idx);
    // The cast makes a negative nval a huge number, so this one comparison covers both ends of the
    // range.
    if (o.type == OT_CLOSURE && (size_t)nval < o.closure()->outers.size()) {
        // Writes through the reference into the captured variable itself, so other closures that
        // captured the same variable see the new value.
        o.closure()->outers[(size_t)nval]->ref() = v->topv();
    } else if (o.type == OT_NATIVECLOSURE && (size_t)nval < o.nclosure()->outers.size()) {
        o.nclosure()->outers[(size_t)nval] = v->topv();
    } else {
        return fail(v, "invalid free var index");
    }
    v->pop();
    return SQ_OK;
}
// One step of an iteration whose state is the value on top, null at the start. After success the
// stack holds the iterator, the key at -2 and the value at -1; the caller pops two before the next
// call, and the iterator itself after the last.
SQRESULT sq_next(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx), iter = v->topv(), key, val;
    int r = vmNext(v, o, iter, key, val);
    // The end of the iteration and an error both arrive as SQ_ERROR, which is what ends a host's
    // loop.
    if (r <= 0) return SQ_ERROR;
    // Must come before the two pushes, while the iterator is still the top value.
    v->topv() = iter;
    v->push(key);
    v->push(val);
    return SQ_OK;
}
SQRESULT sq_getweakrefval(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    if (o.type != OT_WEAKREF) return fail(v, "the object must be a weakref");
    v->push(o.weakref()->target);
    return SQ_OK;
}
SQRESULT sq_clear(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    if (o.type == OT_TABLE) o.table()->clear();
    else if (o.type == OT_ARRAY) o.array()->items.clear();
    else return fail(v, "clear only works on table and array");
    return SQ_OK;
}

// ---------------------------------------------------------------- calls

SQRESULT sq_call(HSQUIRRELVM v, SQInteger params, SQBool retval, SQBool raiseerror) {
    // The callee lies directly below its arguments, and params includes the "this" object. With a
    // top of 12 and params 3 the arguments are slots 9 to 11 and the function is slot 8.
    int fidx = v->top - (int)params - 1;
    if (fidx < 0) return fail(v, "not enough values on the stack");
    Value result;
    if (!vmCall(v, fidx, (int)params, result, raiseerror != 0)) return SQ_ERROR;
    if (retval) v->push(result);
    return SQ_OK;
}

SQRESULT sq_resume(HSQUIRRELVM v, SQBool retval, SQBool raiseerror) {
    Value g = v->topv();
    if (g.type != OT_GENERATOR) return fail(v, "only generators can be resumed");
    Value result;
    if (!vmResumeGenerator(v, g.generator(), result)) {
        // vmResumeGenerator is not told about raiseerror, so the handler is called from here. The
        // generator stays on the stack after success and failure alike, with a wanted result
        // pushed above it.
        if (raiseerror) vmCallErrorHandler(v, v->lastError);
        return SQ_ERROR;
    }
    if (retval) v->push(result);
    return SQ_OK;
}

// Pushes the value of one variable of a running function and returns its name. idx runs through
// the captured variables and then the visible locals, so a host can count up from 0 until it gets
// null. Nothing is pushed when null is returned, which is also the answer for a native frame.
const SQChar *sq_getlocal(HSQUIRRELVM v, SQUnsignedInteger level, SQUnsignedInteger idx) {
    CallFrame *f = frameAt(v, (SQInteger)level);
    if (!f || f->fn->otype != OT_CLOSURE) return nullptr;
    SQClosure *cl = static_cast<SQClosure *>(f->fn);
    SQFuncProto *p = cl->proto;
    // the free variables come first, in the order the function captured them
    if (idx < cl->outers.size()) {
        v->push(cl->outers[(size_t)idx]->ref());
        return p->outers[(size_t)idx].name.str()->data;
    }
    // Makes idx relative to the locals: with 2 captured variables, idx 3 becomes 1, the second
    // visible local.
    idx -= cl->outers.size();
    // The frame's pc already points past the instruction being executed, hence the step back by
    // one.
    int pc = (int)(f->pc - p->code.data()) - 1;
    SQUnsignedInteger n = 0;
    // locals are recorded as their scopes close, the last declared first
    std::vector<const LocalVarInfo *> live;
    // Keeps the locals whose scope covers pc, the start included and the end not. Names that begin
    // with '@' are internal and hidden, apart from the two loop variables named below.
    for (auto &l : p->locals)
        if (l.startPc <= pc && pc < l.endPc && l.name.type == OT_STRING &&
            (l.name.str()->data[0] != '@' || strcmp(l.name.str()->data, "@INDEX@") == 0 ||
             strcmp(l.name.str()->data, "@ITERATOR@") == 0))
            live.push_back(&l);
    for (auto *l : live) {
        if (n++ == idx) {
            // A local's register is an offset from its own frame's base, not from the top of the
            // stack.
            v->push(v->stack[(size_t)(f->base + l->reg)]);
            return l->name.str()->data;
        }
    }
    return nullptr;
}

SQRESULT sq_getcallee(HSQUIRRELVM v) {
    if (v->frames.empty()) return fail(v, "no closure in the calls stack");
    // The innermost frame: called from inside a native, this is that native's own closure.
    v->push(Value::object(v->frames.back().fn));
    return SQ_OK;
}

// Pushes the variable and returns its name; null means that nothing was pushed. Free variables of
// a native have no names, so they all report "@NATIVE".
const SQChar *sq_getfreevariable(HSQUIRRELVM v, SQInteger idx, SQInteger nval) {
    Value o = at(v, idx);
    if (o.type == OT_CLOSURE) {
        SQClosure *c = o.closure();
        if ((size_t)nval >= c->outers.size()) return nullptr;
        v->push(c->outers[(size_t)nval]->ref());
        return c->proto->outers[(size_t)nval].name.str()->data;
    }
    if (o.type == OT_NATIVECLOSURE) {
        SQNativeClosure *c = o.nclosure();
        if ((size_t)nval >= c->outers.size()) return nullptr;
        v->push(c->outers[(size_t)nval]);
        return "@NATIVE";
    }
    return nullptr;
}

// Only records the message. The error takes effect when the native returns this SQ_ERROR as its
// own result.
SQRESULT sq_throwerror(HSQUIRRELVM v, const SQChar *err) {
    v->lastError = v->ss->str(err);
    return SQ_ERROR;
}
SQRESULT sq_throwobject(HSQUIRRELVM v) {
    v->lastError = v->topv();
    v->pop();
    return SQ_ERROR;
}
// After this sq_getlasterror pushes null, which lets a host tell a new error from an old one.
void sq_reseterror(HSQUIRRELVM v) { v->lastError = Value(); }
SQRESULT sq_getlasterror(HSQUIRRELVM v) {
    v->push(v->lastError);
    return SQ_OK;
}

// ---------------------------------------------------------------- raw objects

SQRESULT sq_getstackobj(HSQUIRRELVM v, SQInteger idx, HSQOBJECT *po) {
    *po = toObj(at(v, idx));
    return SQ_OK;
}
void sq_pushobject(HSQUIRRELVM v, HSQOBJECT obj) { v->push(fromObj(obj)); }
// Counts a reference held by the host, outside the stack and the script's own data. Each call on a
// collected object needs a matching sq_release; numbers and other plain values are not counted.
void sq_addref(HSQUIRRELVM v, HSQOBJECT *po) {
    Value o = fromObj(*po);
    if (o.isGC()) v->ss->refs[o.gc]++;
}
// SQTrue means that the host holds no counted reference any more, which includes plain values and
// objects never counted. After two sq_addref calls the first release leaves 1 and returns SQFalse;
// the second reaches 0, erases the entry and returns SQTrue.
SQBool sq_release(HSQUIRRELVM v, HSQOBJECT *po) {
    Value o = fromObj(*po);
    if (!o.isGC()) return SQTrue;
    auto it = v->ss->refs.find(o.gc);
    if (it == v->ss->refs.end()) return SQTrue;
    if (--it->second == 0) { v->ss->refs.erase(it); return SQTrue; }
    return SQFalse;
}
// Reports only the references counted by sq_addref. An object in use by the script or on the stack
// can still show 0.
SQUnsignedInteger sq_getrefcount(HSQUIRRELVM v, HSQOBJECT *po) {
    Value o = fromObj(*po);
    if (!o.isGC()) return 0;
    auto it = v->ss->refs.find(o.gc);
    return it == v->ss->refs.end() ? 0 : it->second;
}
void sq_resetobject(HSQOBJECT *po) { *po = toObj(Value()); }
const SQChar *sq_objtostring(const HSQOBJECT *o) {
    Value v = fromObj(*o);
    return v.type == OT_STRING ? v.str()->data : nullptr;
}
SQBool sq_objtobool(const HSQOBJECT *o) { return isFalse(fromObj(*o)) ? SQFalse : SQTrue; }
// Not being a number is no error here but gives 0, so check the type first where 0 is a meaningful
// value.
SQInteger sq_objtointeger(const HSQOBJECT *o) {
    Value v = fromObj(*o);
    return v.isNumeric() ? v.toInt() : 0;
}
SQFloat sq_objtofloat(const HSQOBJECT *o) {
    Value v = fromObj(*o);
    return v.isNumeric() ? v.toFloat() : 0;
}
SQUserPointer sq_objtouserpointer(const HSQOBJECT *o) {
    Value v = fromObj(*o);
    return v.type == OT_USERPOINTER ? v.p : nullptr;
}
// Gives the tag of the instance's own class without looking at its bases, unlike the check in
// sq_getinstanceup. On an unsupported type typetag is not written.
SQRESULT sq_getobjtypetag(const HSQOBJECT *o, SQUserPointer *typetag) {
    Value v = fromObj(*o);
    switch (v.type) {
    case OT_USERDATA: *typetag = v.userdata()->typetag; return SQ_OK;
    case OT_CLASS: *typetag = v.cls()->typetag; return SQ_OK;
    case OT_INSTANCE: *typetag = v.instance()->cls->typetag; return SQ_OK;
    default: return SQ_ERROR;
    }
}

// ---------------------------------------------------------------- gc

SQInteger sq_collectgarbage(HSQUIRRELVM v) { return v->ss->collect(); }
// Nothing is brought back; the null is pushed so that the caller finds the one result it expects
// to pop.
SQRESULT sq_resurrectunreachable(HSQUIRRELVM v) {
    v->push(Value());
    return SQ_OK;
}

// ---------------------------------------------------------------- debug

SQRESULT sq_stackinfos(HSQUIRRELVM v, SQInteger level, SQStackInfos *si) {
    CallFrame *f = frameAt(v, level);
    if (!f) return SQ_ERROR;
    if (f->fn->otype == OT_CLOSURE) {
        SQFuncProto *p = static_cast<SQClosure *>(f->fn)->proto;
        si->funcname = p->name.type == OT_STRING ? p->name.str()->data : "unknown";
        si->source = p->source.type == OT_STRING ? p->source.str()->data : "unknown";
        // the line of the statement the frame is in, as the reference keeps it
        si->line = p->hookLineOf((int)(f->pc - p->code.data()) - 1);
    } else {
        // A native frame has no script position, which is reported as line -1 with the fixed
        // source "NATIVE".
        SQNativeClosure *nc = static_cast<SQNativeClosure *>(f->fn);
        si->funcname = nc->name.type == OT_STRING ? nc->name.str()->data : "unknown";
        si->source = "NATIVE";
        si->line = -1;
    }
    return SQ_OK;
}

// Either hook replaces the other. Set from inside a running hook, it takes
// effect once that hook returns.
void sq_setdebughook(HSQUIRRELVM v) {
    Value h = v->topv();
    v->pop();
    // The value has already been popped by now; one that cannot be called leaves both hooks as
    // they were. Null passes and switches hooking off.
    if (h.type != OT_CLOSURE && h.type != OT_NATIVECLOSURE && h.type != OT_NULL) return;
    v->debugHook = h;
    v->nativeDebugHook = nullptr;
    if (!v->inDebugHook) v->hooked = h.type != OT_NULL;
}

void sq_setnativedebughook(HSQUIRRELVM v, SQDEBUGHOOK hook) {
    v->debugHook = Value();
    v->nativeDebugHook = hook;
    if (!v->inDebugHook) v->hooked = hook != nullptr;
}

// Only sets a flag on the shared state, so it returns at once and does not wait for the script to
// stop. The engine must still be open, which is why a ScriptJob is told through scriptVmSet when
// its VM is gone.
void sq_requestcancel(HSQUIRRELVM v) { v->ss->cancel.store(true); }
void sq_setinstructionlimit(HSQUIRRELVM v, SQUnsignedInteger limit) {
    v->ss->instrLimit = limit;
    // Refills the remaining budget along with the limit, so calling this again before another run
    // gives that run the full allowance.
    v->ss->instrBudget = limit;
}
// The limit counts bytes for the whole engine, threads included. SCRIPT_MEMORY_LIMIT, 256u << 20,
// comes to 268435456 bytes.
void sq_setmemorylimit(HSQUIRRELVM v, SQUnsignedInteger bytes) { v->ss->memoryLimit = (size_t)bytes; }
