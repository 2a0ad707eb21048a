// The functions internal_hooks.h declares: what the standard library needs of
// the engine beyond the public API.
#include "api_internal.h"
#include "internal_hooks.h"

// Gives native code direct access to default delegates, call frames, comparison, array elements,
// closure details and generator state. Some functions find their operands by stack index through
// at or arrayAt, while others take HSQOBJECT handles and convert them with fromObj and toObj,
// leaving the stack alone. SQRepeatedCall is the one piece with a lifetime: its constructor may
// open a repeat frame in the VM, and its destructor closes it.
SQRESULT sq_setdefaultdelegate(HSQUIRRELVM v, SQObjectType t) {
    Value d = v->topv();
    if (d.type != OT_TABLE) return fail(v, "table expected");
    SQSharedState *ss = v->ss;
    ss->delegateFor(t) = d;
    // Related types inherit the table only while they have none. If OT_FLOAT was set first,
    // setting OT_INTEGER keeps the float table and gives the new one to OT_BOOL.
    auto fill = [&](SQObjectType o) {
        if (ss->delegateFor(o).type == OT_NULL) ss->delegateFor(o) = d;
    };
    if (t == OT_INTEGER) { fill(OT_FLOAT); fill(OT_BOOL); }
    if (t == OT_CLOSURE) fill(OT_NATIVECLOSURE);
    v->pop();
    return SQ_OK;
}

SQRESULT sq_pushstackclosure(HSQUIRRELVM v, SQInteger level) {
    CallFrame *f = frameAt(v, level);
    if (!f) return SQ_ERROR;
    v->push(Value::object(f->fn));
    return SQ_OK;
}

// The result is written only when vmCompare succeeds, so on SQ_ERROR the caller's variable keeps
// its old value.
SQRESULT sq_compare(HSQUIRRELVM v, SQInteger idx1, SQInteger idx2, SQInteger *result) {
    int r;
    Value a = at(v, idx1), b = at(v, idx2);
    if (!vmCompare(v, a, b, r)) return SQ_ERROR;
    *result = r;
    return SQ_OK;
}

SQRESULT sq_compareobjects(HSQUIRRELVM v, const HSQOBJECT *a, const HSQOBJECT *b, SQInteger *result) {
    int r;
    if (!vmCompare(v, fromObj(*a), fromObj(*b), r)) return SQ_ERROR;
    *result = r;
    return SQ_OK;
}

SQRepeatedCall::SQRepeatedCall(HSQUIRRELVM v, SQInteger fn, SQInteger self, SQInteger nargs)
    : v_(v), fn_(toObj(at(v, fn))), self_(toObj(at(v, self))), nargs_(nargs), frame_(-1) {
    // With nargs outside 0 to 4, frame_ stays -1, which tells the destructor that there is no
    // frame to end.
    if (nargs < 0 || nargs > 4) return; // the general way reports it
    Value s = fromObj(self_);
    frame_ = vmRepeatBegin(v, fromObj(fn_), s, (int)nargs);
    // self_ is reloaded from s after vmRepeatBegin, so the object keeps whatever that call left
    // there.
    self_ = toObj(s);
}

SQRepeatedCall::~SQRepeatedCall() {
    if (frame_ >= 0) vmRepeatEnd(v_, (int)frame_);
}

SQRESULT sq_arraygetat(HSQUIRRELVM v, SQInteger arr, SQInteger i, HSQOBJECT *out, bool raw) {
    SQArray *a = arrayAt(v, arr);
    if (!a || i < 0 || (size_t)i >= a->items.size()) return SQ_ERROR;
    const Value &x = a->items[(size_t)i];
    *out = toObj(raw ? x : realval(x));
    return SQ_OK;
}

// Element 0 of held serves as the slot for the fetched value, so each successful fetch overwrites
// the last one. An index outside arr leaves the slot untouched and returns its present content; an
// empty held yields null.
HSQOBJECT sq_objarraygetheld(const HSQOBJECT &arr, SQInteger i, const HSQOBJECT &held) {
    if (held._type != OT_ARRAY) return toObj(Value());
    SQArray *h = fromObj(held).array();
    if (h->items.empty()) return toObj(Value());
    Value &keep = h->items[0];
    if (arr._type == OT_ARRAY) {
        SQArray *a = fromObj(arr).array();
        if (i >= 0 && (size_t)i < a->items.size()) keep = realval(a->items[(size_t)i]);
    }
    return toObj(keep);
}

SQRESULT sq_objarraysetat(const HSQOBJECT &arr, SQInteger i, const HSQOBJECT &val) {
    if (arr._type != OT_ARRAY) return SQ_ERROR;
    SQArray *a = fromObj(arr).array();
    if (i < 0 || (size_t)i >= a->items.size()) return SQ_ERROR;
    a->items[(size_t)i] = fromObj(val);
    return SQ_OK;
}

SQRESULT sq_objarrayappend(HSQUIRRELVM v, const HSQOBJECT &arr, const HSQOBJECT &val) {
    if (arr._type != OT_ARRAY) return SQ_ERROR;
    SQArray *a = fromObj(arr).array();
    // The capacity must be read before push_back, which may enlarge the storage; accountArray
    // needs the earlier figure.
    size_t cap = a->items.capacity();
    a->items.push_back(fromObj(val));
    v->ss->accountArray(a, cap);
    return SQ_OK;
}

SQRESULT sq_arraysetat(HSQUIRRELVM v, SQInteger arr, SQInteger i, const HSQOBJECT *val) {
    SQArray *a = arrayAt(v, arr);
    if (!a || i < 0 || (size_t)i >= a->items.size()) return SQ_ERROR;
    a->items[(size_t)i] = fromObj(*val);
    return SQ_OK;
}

SQRESULT sq_pushclosureinfos(HSQUIRRELVM v, SQInteger idx) {
    Value o = at(v, idx);
    SQSharedState *ss = v->ss;
    SQTable *t = ss->newTable();
    v->push(Value::object(t));
    if (o.type == OT_CLOSURE) {
        SQFuncProto *p = o.closure()->proto;
        SQArray *params = ss->newArray();
        for (auto &n : p->paramNames) params->items.push_back(n);
        // Parameters a and b plus varargs are listed as three entries, the last being "...".
        if (p->varargs) params->items.push_back(ss->str("..."));
        SQArray *defs = ss->newArray();
        for (auto &d : o.closure()->defaults) defs->items.push_back(d);
        t->newSlot(ss->str("native"), Value::boolean(false));
        t->newSlot(ss->str("name"), p->name);
        t->newSlot(ss->str("src"), p->source);
        t->newSlot(ss->str("parameters"), Value::object(params));
        t->newSlot(ss->str("defparams"), Value::object(defs));
        t->newSlot(ss->str("varargs"), Value::integer(p->varargs ? 1 : 0));
        return SQ_OK;
    }
    if (o.type == OT_NATIVECLOSURE) {
        SQNativeClosure *nc = o.nclosure();
        t->newSlot(ss->str("native"), Value::boolean(true));
        t->newSlot(ss->str("name"), nc->name);
        t->newSlot(ss->str("paramscheck"), Value::integer(nc->nparamscheck));
        // tc stays null when there is no type check list, so the typecheck slot exists either way.
        Value tc;
        if (!nc->typecheck.empty()) {
            SQArray *a = ss->newArray();
            for (SQInteger m : nc->typecheck) a->items.push_back(Value::integer(m));
            tc = Value::object(a);
        }
        t->newSlot(ss->str("typecheck"), tc);
        return SQ_OK;
    }
    // Takes off the table pushed at the start, since an error must not leave a half-built result.
    v->pop();
    return fail(v, "the object is not a closure");
}

const SQChar *sq_getgeneratorstate(HSQUIRRELVM v, SQInteger idx) {
    Value &o = at(v, idx);
    // A null return means the value is not a generator; a finished one gives "dead".
    if (o.type != OT_GENERATOR) return nullptr;
    switch (o.generator()->state) {
    case SQGenerator::SUSPENDED: return "suspended";
    case SQGenerator::RUNNING: return "running";
    default: return "dead";
    }
}

const SQChar *sq_typename(SQObjectType t) { return typeName(t); }
