#include "vm.h"
#include "internal_hooks.h"
#include "opcodes.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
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

static bool indexError(SQVM *v, const Value &key) {
    return vmRaise(v, "the index '%s' does not exist", keyText(key).c_str());
}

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

// ---------------------------------------------------------------- helpers

static inline SQSharedState *SS(SQVM *v) { return v->ss; }

static Value metaOf(SQVM *v, const Value &o, MetaMethod mm) {
    switch (o.type) {
    case OT_INSTANCE: return o.instance()->cls->meta[mm];
    case OT_TABLE: case OT_USERDATA: {
        SQTable *d = o.type == OT_TABLE ? o.table()->delegate : o.userdata()->delegate;
        // A table's metamethods are the slots of its own delegate; the
        // delegate's delegates lend keys (through get) but no metamethods.
        Value r;
        if (d && d->get(v->ss->metaNames[mm], r)) return r;
        return Value();
    }
    default: return Value();
    }
}

// Calls fn with 'this' and up to three arguments from C++ (metamethods).
static bool callFn(SQVM *v, const Value &fn, const Value &self, int nargs, const Value *args, Value &result) {
    int base = v->top;
    // make room first: fn, self and args may live in this stack
    if (base + nargs + 2 > (int)v->stack.size()) {
        Value f = fn, s = self, a[4];
        for (int i = 0; i < nargs && i < 4; i++) a[i] = args[i];
        v->growStack(base + nargs + 2);
        v->push(f);
        v->push(s);
        for (int i = 0; i < nargs && i < 4; i++) v->push(a[i]);
    } else {
        v->push(fn);
        v->push(self);
        for (int i = 0; i < nargs; i++) v->push(args[i]);
    }
    bool ok = vmCall(v, base, nargs + 1, result, false);
    if (v->state != SQ_VMSTATE_SUSPENDED) {
        while (v->top > base) v->stack[--v->top] = Value();
    }
    return ok;
}

// A metamethod runs with the stack it finds: calls in it cannot grow it.
static bool callMetaFn(SQVM *v, const Value &fn, const Value &self, int nargs, const Value *args, Value &result) {
    v->metaCalls++;
    bool ok = callFn(v, fn, self, nargs, args, result);
    v->metaCalls--;
    return ok;
}

static bool callMeta(SQVM *v, const Value &obj, MetaMethod mm, int nargs, const Value *args, Value &result,
                     bool &found) {
    Value fn = metaOf(v, obj, mm);
    found = fn.type != OT_NULL;
    if (!found) return false;
    return callMetaFn(v, fn, obj, nargs, args, result);
}

// ---------------------------------------------------------------- get/set

static bool delegateGet(SQVM *v, const Value &obj, const Value &key, Value &out) {
    Value &d = v->ss->delegateFor(obj.type);
    return d.type == OT_TABLE && d.table()->get(key, out);
}

static bool classGet(SQClass *c, const Value &key, Value &out, SQInstance *inst) {
    Value m;
    if (!c->members->get(key, m)) return false;
    int idx = m.i >> 1;
    if (m.i & 1) out = realval(inst ? inst->fields[(size_t)idx] : c->fields[(size_t)idx].val);
    else out = realval(c->methods[(size_t)idx].val);
    return true;
}

// Result of a failed lookup: 0 not found, -1 error raised by a metamethod.
static int getSlow(SQVM *v, const Value &obj, const Value &key, Value &out, bool raw, int depth = 0) {
    switch (obj.type) {
    case OT_TABLE: {
        SQTable *t = obj.table();
        if (t->get(key, out)) return 1;
        if (raw) return 0;
        if (!t->delegate) return delegateGet(v, obj, key, out) ? 1 : 0;
        // A missing key is looked up in the delegate as a full get (its own
        // delegate, its _get, the default methods), then this table's _get.
        if (depth < 1000) {
            int r = getSlow(v, Value::object(t->delegate), key, out, false, depth + 1);
            if (r != 0) return r;
        }
        break;
    }
    case OT_ARRAY:
        if (key.isNumeric()) {
            SQInteger i = key.toInt();
            auto &it = obj.array()->items;
            if (i >= 0 && (size_t)i < it.size()) { out = realval(it[(size_t)i]); return 1; }
            return 0;
        }
        return !raw && delegateGet(v, obj, key, out) ? 1 : 0;
    case OT_STRING:
        if (key.isNumeric()) {
            SQInteger i = key.toInt();
            SQString *s = obj.str();
            if (i < 0) i += s->len;
            if (i >= 0 && i < s->len) { out = Value::integer((signed char)s->data[i]); return 1; }
            return 0;
        }
        return !raw && delegateGet(v, obj, key, out) ? 1 : 0;
    case OT_INSTANCE:
        if (classGet(obj.instance()->cls, key, out, obj.instance())) return 1;
        break;
    case OT_CLASS:
        if (classGet(obj.cls(), key, out, nullptr)) return 1;
        return !raw && delegateGet(v, obj, key, out) ? 1 : 0;
    case OT_USERDATA:
        break;
    case OT_NULL:
        return 0;
    default:
        return !raw && delegateGet(v, obj, key, out) ? 1 : 0;
    }
    if (raw) return 0;
    // _get metamethod, then the type's default delegate.
    bool found;
    Value res;
    if (callMeta(v, obj, MT_GET, 1, &key, res, found)) { out = res; return 1; }
    if (found && v->lastError.type != OT_NULL) return -1; // 'throw null' means "not found"
    if (obj.type == OT_INSTANCE || obj.type == OT_TABLE || obj.type == OT_USERDATA)
        if (delegateGet(v, obj, key, out)) return 1;
    return 0;
}

// Root table for global names of the running closure (made under it or set
// by setroot), else the VM's.
static Value currentRoot(SQVM *v) {
    if (!v->frames.empty() && v->frames.back().fn->otype == OT_CLOSURE) {
        SQClosure *c = static_cast<SQClosure *>(v->frames.back().fn);
        if (c->root) return Value::object(c->root);
    }
    return v->root;
}

bool vmGet(SQVM *v, const Value &obj, const Value &key, Value &out, bool raw, bool rootFallback) {
    int r = getSlow(v, obj, key, out, raw);
    if (r == 1) return true;
    if (r < 0) return false;
    if (rootFallback) {
        Value root = currentRoot(v);
        if (root.type == OT_TABLE && root.table()->get(key, out)) return true;
    }
    return indexError(v, key);
}

// A store that misses a table's slots is made in its delegate as a full store
// (the delegate's slots, its own delegates, their _set with the delegate as
// this), then through the table's _set. 1 stored, 0 no match, -1 error raised
// by the table's _set; an error deeper in the chain counts as no match.
static int tableSetSlow(SQVM *v, SQTable *t, const Value &key, const Value &val, int depth) {
    if (t->set(key, val)) return 1;
    if (!t->delegate) return 0;
    if (depth < 1000) {
        int r = tableSetSlow(v, t->delegate, key, val, depth + 1);
        if (r == 1) return 1;
        if (r < 0) v->lastError = Value();
    }
    bool found;
    Value args[2] = {key, val}, res;
    if (callMeta(v, Value::object(t), MT_SET, 2, args, res, found)) return 1;
    return found && v->lastError.type != OT_NULL ? -1 : 0;
}

bool vmSet(SQVM *v, const Value &obj, const Value &key, const Value &val, bool raw, bool rootFallback) {
    switch (obj.type) {
    case OT_TABLE: {
        if (key.type == OT_NULL) return true; // no slot can have a null key: nothing to set
        int r = raw ? obj.table()->set(key, val) : tableSetSlow(v, obj.table(), key, val, 0);
        if (r < 0) return false;
        if (r == 1) return true;
        raw = true; // its _set has had its turn
        break;
    }
    case OT_ARRAY: {
        if (!key.isNumeric()) return vmRaise(v, "indexing array with %s", typeName(key.type));
        SQInteger i = key.toInt();
        auto &it = obj.array()->items;
        if (i < 0 || (size_t)i >= it.size()) return indexError(v, key);
        it[(size_t)i] = val;
        return true;
    }
    case OT_INSTANCE: {
        Value m;
        SQInstance *in = obj.instance();
        if (in->cls->members->get(key, m) && (m.i & 1)) { in->fields[(size_t)(m.i >> 1)] = val; return true; }
        break;
    }
    case OT_CLASS:
        return vmRaise(v, "trying to set 'class'");
    case OT_USERDATA:
        break;
    default:
        if (!rootFallback) return vmRaise(v, "trying to set '%s'", typeName(obj.type));
        break;
    }
    if (!raw && (obj.type == OT_TABLE || obj.type == OT_INSTANCE || obj.type == OT_USERDATA)) {
        bool found;
        Value args[2] = {key, val}, res;
        if (callMeta(v, obj, MT_SET, 2, args, res, found)) return true;
        if (found && v->lastError.type != OT_NULL) return false;
    }
    if (rootFallback) {
        Value root = currentRoot(v);
        if (root.type == OT_TABLE && root.table()->set(key, val)) return true;
    }
    return indexError(v, key);
}

bool vmNewSlot(SQVM *v, const Value &obj, const Value &key, const Value &val, bool isStatic, bool raw) {
    if (key.type == OT_NULL) return vmRaise(v, "null cannot be used as index");
    switch (obj.type) {
    case OT_TABLE: {
        SQTable *t = obj.table();
        if (!raw && t->delegate) {
            Value fn = metaOf(v, obj, MT_NEWSLOT);
            if (fn.type != OT_NULL && !t->find(key)) {
                Value args[2] = {key, val}, res;
                return callMetaFn(v, fn, obj, 2, args, res);
            }
        }
        t->newSlot(key, val);
        return true;
    }
    case OT_CLASS:
        return vmClassNewMember(v, obj.cls(), key, val, Value(), isStatic, true);
    case OT_INSTANCE: {
        Value fn = obj.instance()->cls->meta[MT_NEWSLOT];
        if (fn.type == OT_NULL) return vmRaise(v, "class instances do not support the new slot operator");
        Value args[2] = {key, val}, res;
        return callMetaFn(v, fn, obj, 2, args, res);
    }
    case OT_ARRAY:
        return vmRaise(v, "indexing array with %s", typeName(key.type));
    default:
        return vmRaise(v, "indexing %s with %s", typeName(obj.type), typeName(key.type));
    }
}

bool vmDelete(SQVM *v, const Value &obj, const Value &key, Value &out, bool raw) {
    switch (obj.type) {
    case OT_TABLE: {
        SQTable *t = obj.table();
        Value cur;
        if (!raw && t->delegate) {
            Value fn = metaOf(v, obj, MT_DELSLOT);
            if (fn.type != OT_NULL) return callMetaFn(v, fn, obj, 1, &key, out);
        }
        if (t->get(key, cur)) { out = cur; t->remove(key); return true; }
        return indexError(v, key);
    }
    case OT_INSTANCE: case OT_USERDATA: {
        Value fn = metaOf(v, obj, MT_DELSLOT);
        if (fn.type != OT_NULL && !raw) return callMetaFn(v, fn, obj, 1, &key, out);
        return vmRaise(v, "cannot delete a slot from %s", typeName(obj.type));
    }
    default:
        return vmRaise(v, "attempt to delete a slot from a %s", typeName(obj.type));
    }
}

bool vmSetDelegate(SQVM *v, const Value &obj, const Value &del) {
    SQTable *d = del.type == OT_TABLE ? del.table() : nullptr;
    if (obj.type == OT_TABLE) {
        for (SQTable *p = d; p; p = p->delegate)
            if (p == obj.table()) return vmRaise(v, "delagate cycle");
        obj.table()->delegate = d;
        return true;
    }
    if (obj.type == OT_USERDATA) { obj.userdata()->delegate = d; return true; }
    return vmRaise(v, "unexpected type %s", typeName(obj.type));
}

// ---------------------------------------------------------------- conversions

// Decimal text of an integer, written backwards from the end of buf (at
// least 12 bytes); returns where it starts. Integers turn into text in every
// concatenation, so this avoids the printf machinery.
static char *integerChars(SQInteger i, char *end) {
    uint32_t u = i < 0 ? 0u - (uint32_t)i : (uint32_t)i;
    char *p = end;
    do { *--p = (char)('0' + u % 10); u /= 10; } while (u);
    if (i < 0) *--p = '-';
    return p;
}

// null has no object behind it: the default "(type : pointer)" text shows the
// C library's "%p" of a null pointer.
static const char kNullText[] = "(null : 0x(nil))";

// Text of a number, null or bool without making a string object: the
// characters are in buf (64 bytes) or static; false for other types.
static bool scalarChars(const Value &o, char *buf, const char *&text, size_t &n) {
    switch (o.type) {
    case OT_INTEGER: text = integerChars(o.i, buf + 64); n = (size_t)(buf + 64 - text); return true;
    case OT_FLOAT: n = (size_t)snprintf(buf, 64, "%g", (double)o.f); text = buf; return true;
    case OT_BOOL: text = o.i ? "true" : "false"; n = o.i ? 4 : 5; return true;
    case OT_NULL: text = kNullText; n = sizeof kNullText - 1; return true;
    default: return false;
    }
}

static Value formatNumber(SQVM *v, const Value &o) {
    char buf[64];
    const char *text;
    size_t n;
    scalarChars(o, buf, text, n);
    return v->ss->str(text, n);
}

bool vmToString(SQVM *v, const Value &o, Value &out) {
    char buf[96];
    switch (o.type) {
    case OT_STRING: out = o; return true;
    case OT_INTEGER: case OT_FLOAT: out = formatNumber(v, o); return true;
    case OT_BOOL: out = v->ss->str(o.i ? "true" : "false"); return true;
    case OT_NULL: out = v->ss->str(kNullText); return true;
    case OT_INSTANCE: case OT_TABLE: case OT_USERDATA: {
        bool found;
        Value r;
        if (callMeta(v, o, MT_TOSTRING, 0, nullptr, r, found)) {
            if (r.type == OT_STRING) { out = r; return true; }
            break; // a result that is no string is ignored: the default text

        }
        if (found) return false;
        break;
    }
    default: break;
    }
    snprintf(buf, sizeof buf, "(%s : 0x%08llx)", typeName(o.type), (unsigned long long)(uintptr_t)o.gc);
    out = v->ss->str(buf);
    return true;
}

bool vmTypeOf(SQVM *v, const Value &o, Value &out) {
    if (o.type == OT_INSTANCE || o.type == OT_TABLE || o.type == OT_USERDATA) {
        bool found;
        Value r;
        if (callMeta(v, o, MT_TYPEOF, 0, nullptr, r, found)) { out = r; return true; }
        if (found) return false;
    }
    out = v->ss->str(typeName(o.type));
    return true;
}

// ---------------------------------------------------------------- arithmetic

// Same types compare by their bits, as the reference does: for floats
// 0.0 != -0.0 and a NaN equals itself.
bool vmIsEqual(const Value &a, const Value &b) {
    if (a.type == b.type) return a.raw == b.raw;
    if (a.isNumeric() && b.isNumeric()) return a.toFloat() == b.toFloat();
    return false;
}

// Three-way comparison as scripts see it: identical values are equal before
// anything else (so a NaN equals itself and _cmp never sees an object against
// itself), floats that differ are never equal (-0.0 vs 0.0 is 1), _cmp must
// return an integer and <=> passes it on unchanged, and values without an
// order compare by identity.
bool vmCompare(SQVM *v, const Value &a, const Value &b, int &res) {
    if (a.type == b.type) {
        if (a.raw == b.raw && (a.type != OT_FLOAT || memcmp(&a.f, &b.f, sizeof a.f) == 0)) { res = 0; return true; }
        switch (a.type) {
        case OT_INTEGER: res = a.i < b.i ? -1 : 1; return true;
        case OT_FLOAT: res = a.f < b.f ? -1 : 1; return true;
        case OT_STRING: {
            int c = strcmp(a.str()->data, b.str()->data);
            res = c < 0 ? -1 : c > 0 ? 1 : 0;
            return true;
        }
        case OT_NULL: res = 0; return true;
        case OT_BOOL: res = a.i < b.i ? -1 : 1; return true; // false < true
        case OT_INSTANCE: case OT_TABLE: case OT_USERDATA: {
            bool found;
            Value r;
            if (callMeta(v, a, MT_CMP, 1, &b, r, found)) {
                if (r.type != OT_INTEGER) return vmRaise(v, "_cmp must return an integer");
                res = r.i;
                return true;
            }
            if (found) return false;
            break;
        }
        default:
            break;
        }
        res = a.raw < b.raw ? -1 : 1;
        return true;
    }
    if (a.isNumeric() && b.isNumeric()) {
        SQFloat x = a.toFloat(), y = b.toFloat();
        res = x == y ? 0 : x < y ? -1 : 1;
        return true;
    }
    if (a.type == OT_NULL) { res = -1; return true; }
    if (b.type == OT_NULL) { res = 1; return true; }
    // each value's text is cut at 50 characters
    return vmRaise(v, "comparison between '%.50s' and '%.50s'", scalarText(a).c_str(), scalarText(b).c_str());
}

// A string's length is an SQInteger: a longer result cannot be made (its
// length would wrap negative).
static bool concatFits(SQVM *v, size_t na, size_t nb) {
    if (na + nb <= (size_t)std::numeric_limits<SQInteger>::max()) return true;
    v->lastError = v->ss->oomMessage;
    return false;
}

static bool concat(SQVM *v, const Value &a, const Value &b, Value &out) {
    // The common case, a string and a string or scalar, builds the result
    // directly from both texts.
    char bufA[64], bufB[64];
    const char *ta, *tb;
    size_t na, nb;
    bool aText = a.type == OT_STRING || scalarChars(a, bufA, ta, na);
    bool bText = b.type == OT_STRING || scalarChars(b, bufB, tb, nb);
    if (aText && bText) {
        if (a.type == OT_STRING) { ta = a.str()->data; na = (size_t)a.str()->len; }
        if (b.type == OT_STRING) { tb = b.str()->data; nb = (size_t)b.str()->len; }
        if (!concatFits(v, na, nb)) return false;
        out = Value::object(v->ss->intern2(ta, na, tb, nb));
        return true;
    }
    Value sa, sb;
    if (!vmToString(v, a, sa)) return false;
    v->push(sa); // keep it alive while b converts
    bool ok = vmToString(v, b, sb);
    v->pop();
    if (!ok) return false;
    SQString *x = sa.str(), *y = sb.str();
    if (!concatFits(v, (size_t)x->len, (size_t)y->len)) return false;
    out = Value::object(v->ss->intern2(x->data, (size_t)x->len, y->data, (size_t)y->len));
    return true;
}

static bool arith(SQVM *v, int op, const Value &a, const Value &b, Value &out) {
    if (a.type == OT_INTEGER && b.type == OT_INTEGER) {
        SQInteger x = a.i, y = b.i;
        switch (op) {
        case OP_ADD: out = Value::integer(wrapAdd(x, y)); return true;
        case OP_SUB: out = Value::integer(wrapSub(x, y)); return true;
        case OP_MUL: out = Value::integer(wrapMul(x, y)); return true;
        case OP_DIV:
            if (y == 0) return vmRaise(v, "division by zero");
            if (y == -1 && x == INT32_MIN) return vmRaise(v, "integer overflow");
            out = Value::integer(x / y);
            return true;
        case OP_MOD:
            if (y == 0) return vmRaise(v, "modulo by zero");
            if (y == -1) { out = Value::integer(0); return true; }
            out = Value::integer(x % y);
            return true;
        }
    }
    if (a.isNumeric() && b.isNumeric()) {
        SQFloat x = a.toFloat(), y = b.toFloat();
        switch (op) {
        case OP_ADD: out = Value::number(x + y); return true;
        case OP_SUB: out = Value::number(x - y); return true;
        case OP_MUL: out = Value::number(x * y); return true;
        case OP_DIV: out = Value::number(x / y); return true;
        case OP_MOD: out = Value::number(fmodf(x, y)); return true;
        }
    }
    if (op == OP_ADD && (a.type == OT_STRING || b.type == OT_STRING)) return concat(v, a, b, out);
    static const MetaMethod mms[] = {MT_ADD, MT_SUB, MT_MUL, MT_DIV, MT_MODULO};
    static const char ops[] = {'+', '-', '*', '/', '%'};
    int k = op - OP_ADD;
    if (a.type == OT_INSTANCE || a.type == OT_TABLE || a.type == OT_USERDATA) {
        bool found;
        if (callMeta(v, a, mms[k], 1, &b, out, found)) return true;
        if (found) return false;
    }
    return vmRaise(v, "arith op %c on between '%s' and '%s'", ops[k], typeName(a.type), typeName(b.type));
}

static bool bitwise(SQVM *v, int op, const Value &a, const Value &b, Value &out) {
    if (a.type != OT_INTEGER || b.type != OT_INTEGER)
        return vmRaise(v, "bitwise op between '%s' and '%s'", typeName(a.type), typeName(b.type));
    uint32_t x = (uint32_t)a.i, y = (uint32_t)b.i;
    uint32_t r = 0;
    switch (op) {
    case OP_BAND: r = x & y; break;
    case OP_BOR: r = x | y; break;
    case OP_BXOR: r = x ^ y; break;
    case OP_SHL: r = x << (y & 31); break;
    case OP_SHR: r = (uint32_t)(a.i >> (y & 31)); break;
    case OP_USHR: r = x >> (y & 31); break;
    }
    out = Value::integer((SQInteger)r);
    return true;
}

static bool negate(SQVM *v, const Value &a, Value &out) {
    switch (a.type) {
    case OT_INTEGER: out = Value::integer(wrapSub(0, a.i)); return true;
    case OT_FLOAT: out = Value::number(-a.f); return true;
    case OT_INSTANCE: case OT_TABLE: case OT_USERDATA: {
        bool found;
        if (callMeta(v, a, MT_UNM, 0, nullptr, out, found)) return true;
        if (found) return false;
        break;
    }
    default: break;
    }
    return vmRaise(v, "attempt to negate a %s", typeName(a.type));
}

// ---------------------------------------------------------------- objects

bool vmClone(SQVM *v, const Value &o, Value &out) {
    switch (o.type) {
    case OT_TABLE: {
        SQTable *t = o.table()->cloneInto(v->ss->newTable());
        out = Value::object(t);
        bool found;
        Value r, arg = o;
        Value fn = metaOf(v, out, MT_CLONED);
        found = fn.type != OT_NULL;
        if (found && !callMetaFn(v, fn, out, 1, &arg, r)) return false;
        return true;
    }
    case OT_ARRAY: {
        SQArray *a = v->ss->newArray();
        a->items = o.array()->items;
        v->ss->accountArray(a, 0);
        out = Value::object(a);
        return true;
    }
    case OT_INSTANCE: {
        SQInstance *src = o.instance();
        SQInstance *n = SQInstance::create(src->cls, src->fields.size());
        v->ss->link(n);
        for (size_t k = 0; k < src->fields.size(); k++) n->fields[k] = src->fields[k];
        out = Value::object(n);
        Value fn = src->cls->meta[MT_CLONED];
        if (fn.type != OT_NULL) {
            Value r, arg = o;
            if (!callMetaFn(v, fn, out, 1, &arg, r)) return false;
        }
        return true;
    }
    default:
        return vmRaise(v, "cloning a %s", typeName(o.type));
    }
}

bool vmInstanceOf(SQVM *v, const Value &obj, const Value &cls, bool &res) {
    if (cls.type != OT_CLASS)
        return vmRaise(v, "cannot apply instanceof between a %s and a %s", typeName(cls.type), typeName(obj.type));
    res = false;
    if (obj.type != OT_INSTANCE) return true;
    for (SQClass *c = obj.instance()->cls; c; c = c->base)
        if (c == cls.cls()) { res = true; break; }
    return true;
}

static const char *kMetaNames[MT_LAST] = {"_add", "_sub", "_mul", "_div", "_unm", "_modulo", "_set", "_get",
                                          "_typeof", "_nexti", "_cmp", "_call", "_cloned", "_newslot",
                                          "_delslot", "_tostring", "_newmember", "_inherited"};

SQClass *vmNewClass(SQVM *v, SQClass *base, const Value &attrs, bool &ok) {
    SQSharedState *ss = v->ss;
    if (ss->metaNames[0].type == OT_NULL)
        for (int i = 0; i < MT_LAST; i++) ss->metaNames[i] = ss->str(kMetaNames[i]);
    SQClass *c = ss->alloc<SQClass>();
    if (ss->lastClassSerial < UINT32_MAX) c->serial = ++ss->lastClassSerial;
    c->members = ss->newTable();
    c->attrs = attrs;
    ok = true;
    if (base) {
        c->base = base;
        base->members->cloneInto(c->members);
        c->fields = base->fields;
        c->methods = base->methods;
        for (int i = 0; i < MT_LAST; i++) c->meta[i] = base->meta[i];
        c->constructorIdx = base->constructorIdx;
        c->udsize = base->udsize;
        c->typetag = base->typetag;
        c->hook = base->hook;
        // _inherited runs on the new class, with its attributes, before its body
        if (base->meta[MT_INHERITED].type != OT_NULL) {
            Value r, arg = attrs;
            int top = v->top;
            v->push(Value::object(c));
            ok = callFn(v, base->meta[MT_INHERITED], Value::object(c), 1, &arg, r);
            v->top = top;
        }
    }
    return c;
}

bool vmClassNewMember(SQVM *v, SQClass *cls, const Value &key, const Value &val, const Value &attrs,
                      bool isStatic, bool raw) {
    SQSharedState *ss = v->ss;
    if (key.type == OT_NULL) return vmRaise(v, "null cannot be used as index");
    bool isFn = val.type == OT_CLOSURE || val.type == OT_NATIVECLOSURE;
    // _newmember sees every member a class body or newmember() adds, statics
    // included; `<-`, rawset and rawnewmember go past it.
    if (!raw && cls->meta[MT_NEWMEMBER].type != OT_NULL) {
        Value args[4] = {key, val, attrs, Value::boolean(isStatic)}, r;
        return callFn(v, cls->meta[MT_NEWMEMBER], Value::object(cls), 4, args, r);
    }
    bool toMethods = isFn || isStatic;
    if (cls->locked && !toMethods) return vmRaise(v, "trying to modify a class that has already been instantiated");
    Value m;
    bool exists = cls->members->get(key, m);
    if (exists && (m.i & 1)) { // a field keeps being a field: this sets its default
        cls->fields[(size_t)(m.i >> 1)] = {val, attrs};
        return true;
    }
    if (toMethods) {
        // Functions named like a metamethod become that metamethod and no member.
        if (isFn && key.type == OT_STRING) {
            for (int i = 0; i < MT_LAST; i++)
                if (rawSame(key, ss->metaNames[i])) { cls->meta[i] = val; return true; }
        }
        if (val.type == OT_CLOSURE && !val.closure()->base) val.closure()->base = cls->base;
        if (exists) {
            cls->methods[(size_t)(m.i >> 1)] = {val, attrs};
        } else {
            if (rawSame(key, ss->ctorName)) cls->constructorIdx = (int)cls->methods.size();
            cls->members->newSlot(key, Value::integer((SQInteger)(cls->methods.size() << 1)));
            cls->methods.push_back({val, attrs});
        }
        return true;
    }
    cls->members->newSlot(key, Value::integer((SQInteger)((cls->fields.size() << 1) | 1)));
    cls->fields.push_back({val, attrs});
    return true;
}

SQInstance *vmCreateInstance(SQVM *v, SQClass *cls) {
    SQInstance *in = SQInstance::create(cls, cls->fields.size(), cls->udsize > 0 ? (size_t)cls->udsize : 0);
    v->ss->link(in);
    for (size_t k = 0; k < cls->fields.size(); k++) in->fields[k] = cls->fields[k].val;
    in->hook = cls->hook;
    for (SQClass *c = cls; c; c = c->base) c->locked = true;
    return in;
}

static SQOuter *findOuter(SQVM *v, int idx) {
    SQOuter **pp = &v->openOuters;
    while (*pp && (*pp)->stackIdx > idx) pp = &(*pp)->nextOpen;
    if (*pp && (*pp)->stackIdx == idx) return *pp;
    SQOuter *o = v->ss->alloc<SQOuter>();
    o->vm = v;
    o->stackIdx = idx;
    o->nextOpen = *pp;
    *pp = o;
    return o;
}

static void closeOuters(SQVM *v, int fromIdx) {
    while (v->openOuters && v->openOuters->stackIdx >= fromIdx) {
        SQOuter *o = v->openOuters;
        o->closed = v->stack[(size_t)o->stackIdx];
        o->vm = nullptr;
        v->openOuters = o->nextOpen;
        o->nextOpen = nullptr;
    }
}

SQClosure *vmNewClosure(SQVM *v, SQFuncProto *p, const Value *, int outerBase) {
    SQClosure *c = v->ss->alloc<SQClosure>(p);
    c->outers.reserve(p->outers.size());
    // Every closure has a slot per default parameter, so a call never reads
    // past them even when they were not filled in (a loaded file, a damaged one).
    c->defaults.resize((size_t)p->ndefaults);
    // global names resolve in the root table current when the closure is made
    if (v->root.type == OT_TABLE) c->root = v->root.table();
    SQClosure *cur = nullptr;
    if (!v->frames.empty() && v->frames.back().fn->otype == OT_CLOSURE)
        cur = static_cast<SQClosure *>(v->frames.back().fn);
    for (auto &od : p->outers) {
        if (od.fromLocal) c->outers.push_back(findOuter(v, outerBase + od.index));
        else c->outers.push_back(cur ? cur->outers[(size_t)od.index] : v->ss->alloc<SQOuter>());
    }
    return c;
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

__attribute__((noinline, cold)) static bool growForCall(SQVM *v, int top) {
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

// Room for one more frame whose registers end below stack index 'top'.
static inline bool roomForCall(SQVM *v, int top) {
    if (__builtin_expect(v->frames.size() < v->frames.capacity() && top <= v->callLimit, 1)) return true;
    return growForCall(v, top);
}

// Appends a frame, filled in place: building it aside and copying it in
// stalls the processor on reading back the partial stores.
static inline CallFrame &pushFrame(SQVM *v, SQRefCounted *fn, int base, int target, int nargs) {
    CallFrame &f = v->frames.emplace_back();
    f.fn = fn;
    f.base = base;
    f.target = target;
    f.nargs = nargs;
    f.trapBase = (int)v->traps.size();
    return f;
}

// Reports a debug hook event ('c' call, 'r' return, 'l' line) of code p. The
// hook is off while it runs, so what it calls is not reported; what it
// raises is dropped, and an error being unwound survives it.
__attribute__((noinline, cold)) static void callDebugHook(SQVM *v, int type, SQFuncProto *p, int line) {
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

// The one test on the call, return and line paths while no hook is set.
static inline bool hooked(const SQVM *v) { return __builtin_expect(v->hooked, 0); }

// A call is reported at the function's first statement line.
static int callLine(const SQFuncProto *p) {
    return p->stmtLines.empty() ? p->lineOf(0) : p->stmtLines.front().line;
}

__attribute__((noinline, cold)) static void hookCall(SQVM *v) {
    const CallFrame &f = v->frames.back();
    SQFuncProto *p = static_cast<SQClosure *>(f.fn)->proto;
    int pc = (int)(f.pc - p->code.data());
    // a resumed generator is called at the line where it yielded
    callDebugHook(v, 'c', p, pc == 0 ? callLine(p) : p->hookLineOf(pc - 1));
}

// The top frame (a closure) returns, yields or is unwound by an error; so
// do the calls it replaced by tail calls, reported at its place.
__attribute__((noinline, cold)) static void hookReturn(SQVM *v) {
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

static bool execute(SQVM *v, Value &result, bool pendingError = false);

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

static inline bool checkInterrupt(SQVM *v);

// A cancel request or a spent budget: errors that no script may catch or replace.
static bool interrupted(SQVM *v) {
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
static bool pushGeneratorFrame(SQVM *v, SQGenerator *g, int target, bool boundary) {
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

// ---------------------------------------------------------------- iteration

int vmNext(SQVM *v, const Value &obj, Value &iter, Value &key, Value &val) {
    switch (obj.type) {
    case OT_TABLE: {
        int i = iter.type == OT_INTEGER ? iter.i : 0;
        int n = obj.table()->next(i, key, val);
        if (n < 0) return 0;
        val = realval(val);
        iter = Value::integer(n);
        return 1;
    }
    case OT_ARRAY: {
        int i = iter.type == OT_INTEGER ? iter.i : 0;
        auto &it = obj.array()->items;
        if (i >= (int)it.size()) return 0;
        key = Value::integer(i);
        val = realval(it[(size_t)i]);
        iter = Value::integer(i + 1);
        return 1;
    }
    case OT_STRING: {
        int i = iter.type == OT_INTEGER ? iter.i : 0;
        SQString *s = obj.str();
        if (i >= s->len) return 0;
        key = Value::integer(i);
        val = Value::integer((signed char)s->data[i]);
        iter = Value::integer(i + 1);
        return 1;
    }
    case OT_CLASS: {
        // members in the order of the member table
        int i = iter.type == OT_INTEGER ? iter.i : 0;
        Value m;
        int n = obj.cls()->members->next(i, key, m);
        if (n < 0) return 0;
        SQClass *c = obj.cls();
        val = (m.i & 1) ? c->fields[(size_t)(m.i >> 1)].val : c->methods[(size_t)(m.i >> 1)].val;
        iter = Value::integer(n);
        return 1;
    }
    case OT_INSTANCE: {
        Value mm = obj.instance()->cls->meta[MT_NEXTI];
        if (mm.type == OT_NULL) { vmRaise(v, "_nexti failed"); return -1; }
        Value r;
        if (!callMetaFn(v, mm, obj, 1, &iter, r)) return -1;
        if (r.type == OT_NULL) return 0;
        key = r;
        iter = r;
        v->push(r); // rooted while _get may run
        bool ok = vmGet(v, obj, r, val, false);
        v->pop();
        if (!ok) {
            if (!interrupted(v)) vmRaise(v, "_nexti returned an invalid idx");
            return -1;
        }
        return 1;
    }
    default:
        if (obj.type == OT_USERDATA || obj.type == OT_TABLE) return 0;
        vmRaise(v, "cannot iterate %s", typeName(obj.type));
        return -1;
    }
}

// ---------------------------------------------------------------- dispatch

static bool checkInterruptSlow(SQVM *v) {
    SQSharedState *ss = v->ss;
    if (ss->cancel.load(std::memory_order_relaxed)) return vmRaise(v, "cancelled");
    if (ss->instrLimit) {
        if (ss->instrBudget == 0) return vmRaise(v, "instruction limit exceeded");
        ss->instrBudget--;
    }
    if (ss->gcPending) ss->collect();
    return true;
}

// Cancellation, instruction budget and pending collection, checked at calls
// and backward jumps; the common case is one test.
static inline bool checkInterrupt(SQVM *v) {
    SQSharedState *ss = v->ss;
    if (!ss->cancel.load(std::memory_order_relaxed) && !ss->gcPending && !ss->instrLimit) return true;
    return checkInterruptSlow(v);
}

// Unwinds to the innermost try block of this execute() invocation. Returns
// false when none exists (all frames up to the boundary are popped).
static bool handleError(SQVM *v) {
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

// The callee's registers that lie inside the caller's frame are dead after a
// return: clear them so that they keep no garbage alive. (Registers above
// the caller's frame are cleared when a frame is entered.)
static inline void clearDeadRegisters(SQVM *v, int from, int callerExtent) {
    int end = v->top < callerExtent ? v->top : callerExtent;
    clearValues(v->stack.data() + from, v->stack.data() + end);
}

// Fast path of a call: a script closure taking exactly the arguments given,
// while no debug hook wants to see it.
static inline bool enterSimple(SQVM *v, int fidx, int nargs) {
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
static inline bool returnSimple(SQVM *v, const Value *rv) {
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

// Returns from the top frame with value rv. Returns true when that frame was
// the boundary of this execute() invocation.
static bool doReturn(SQVM *v, const Value &rv, Value &result) {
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
__attribute__((noinline)) static bool callMetaCall(SQVM *v, const Value &mm, const Value &fn, int base, int nargs,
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
static int startCall(SQVM *v, int fidx, int nargs, int target) {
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

static bool doForeach(SQVM *v, Value *R, const Instr &i, bool &jump) {
    Value cont = R[i.a];
    jump = false;
    if (cont.type == OT_GENERATOR) return true; // handled by the caller
    Value iter = R[i.a + 1], key, val;
    int r = vmNext(v, cont, iter, key, val);
    if (r < 0) return false;
    if (r == 0) { jump = true; return true; }
    Value *RR = &v->stack[(size_t)(v->frames.back().base)];
    RR[i.a + 1] = iter;
    RR[i.a + 2] = key;
    RR[i.a + 3] = val;
    return true;
}

// Replaces the running frame by a call of R[a] when that is a plain script
// closure: 1 done, 0 not possible (make an ordinary call), -1 error. The
// callee inherits the frame's place: its result goes where the frame's
// would (a constructor's is dropped, the instance stays), and a generator
// frame's generator ends when it returns.
static int tailCall(SQVM *v, const Instr &i) {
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
static int yieldFrame(SQVM *v, const Instr &i, Value &result) {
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

// `k in o`: 1 present, 0 absent, -1 error. Delegates are not consulted.
static int valueIn(SQVM *v, const Value &k, const Value &o) {
    switch (o.type) {
    case OT_TABLE: return o.table()->find(k) != nullptr;
    case OT_INSTANCE: return o.instance()->cls->members->find(k) != nullptr;
    case OT_CLASS: return o.cls()->members->find(k) != nullptr;
    case OT_ARRAY:
        return k.isNumeric() && k.toInt() >= 0 && (size_t)k.toInt() < o.array()->items.size();
    case OT_STRING: { // the indexes s[i] accepts, negative ones too
        if (!k.isNumeric()) return 0;
        SQInteger i = k.toInt(), len = o.str()->len;
        if (i < 0) i += len;
        return i >= 0 && i < len;
    }
    default: {
        Value tmp;
        return getSlow(v, o, k, tmp, true);
    }
    }
}

// The register form of an operator taking an integer constant (ADDI, ...).
static int registerForm(int op) {
    switch (op) {
    case OP_ADDI: return OP_ADD;
    case OP_SUBI: return OP_SUB;
    case OP_MULI: return OP_MUL;
    case OP_DIVI: return OP_DIV;
    case OP_MODI: return OP_MOD;
    case OP_BANDI: return OP_BAND;
    case OP_BORI: return OP_BOR;
    case OP_BXORI: return OP_BXOR;
    case OP_SHLI: return OP_SHL;
    case OP_SHRI: return OP_SHR;
    case OP_USHRI: return OP_USHR;
    case OP_EQI: return OP_EQ;
    case OP_NEI: return OP_NE;
    case OP_LTI: return OP_LT;
    case OP_LEI: return OP_LE;
    case OP_GTI: return OP_GT;
    default: return OP_GE;
    }
}

// x op n for an operator with an integer constant, when the fast path of
// its instruction does not apply: what the register form computes.
__attribute__((noinline)) static bool immediateSlow(SQVM *v, int op, const Value &x, SQInteger n, Value &out) {
    Value y = Value::integer(n);
    int rop = registerForm(op);
    switch (rop) {
    case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD: return arith(v, rop, x, y, out);
    case OP_EQ: out = Value::boolean(vmIsEqual(x, y)); return true;
    case OP_NE: out = Value::boolean(!vmIsEqual(x, y)); return true;
    case OP_LT: case OP_LE: case OP_GT: case OP_GE: {
        int c = 0;
        if (!vmCompare(v, x, y, c)) return false;
        out = Value::boolean(rop == OP_LT ? c < 0 : rop == OP_LE ? c <= 0 : rop == OP_GT ? c > 0 : c >= 0);
        return true;
    }
    default: return bitwise(v, rop, x, y, out);
    }
}

static bool execute(SQVM *v, Value &result, bool pendingError) {
    SQSharedState *ss = v->ss;
    CallFrame *f;
    SQClosure *cl;
    const Instr *pc;
    Value *R;
    const Value *K;

#define LOAD_FRAME()                                                                 \
    do {                                                                             \
        f = &v->frames.back();                                                       \
        cl = static_cast<SQClosure *>(f->fn);                                        \
        pc = f->pc;                                                                  \
        R = &v->stack[(size_t)f->base];                                              \
        K = cl->proto->consts.data();                                                \
    } while (0)
#define SAVE_PC() (f->pc = pc)
// After anything that may call: the stack and the frame list may have moved.
#define REFRESH() (f = &v->frames.back(), R = &v->stack[(size_t)f->base])
#define THROW() goto on_error

#ifdef __GNUC__
    static const void *const kHandlers[] = {
#define SQ_OP_HANDLER(name, doc) &&L_##name,
        SQ_OPCODES(SQ_OP_HANDLER)
#undef SQ_OP_HANDLER
    };
#endif
    if (pendingError) {
        if (!handleError(v)) return false;
    }
    LOAD_FRAME();
    for (;;) {
    try {
    for (;;) {
        const Instr &i = *pc++;
#ifdef __GNUC__
        // Dispatch through a table of the handlers' addresses: the switch's
        // jump table costs an address computation more.
        if (__builtin_expect(i.op >= OP_COUNT, 0)) goto invalid_op;
        goto *kHandlers[i.op];
#endif
        switch ((OpCode)i.op) {
        case OP_LOADK: L_LOADK: R[i.a] = K[i.b]; break;
        case OP_LOADINT: L_LOADINT: R[i.a] = Value::integer(i.b); break;
        case OP_LOADFLOAT: L_LOADFLOAT: { Value x; x.type = OT_FLOAT; memcpy(&x.f, &i.b, 4); R[i.a] = x; break; }
        case OP_LOADBOOL: L_LOADBOOL: R[i.a] = Value::boolean(i.b != 0); break;
        case OP_LOADNULL: L_LOADNULL: clearValues(R + i.a, R + i.a + i.c); break;
        case OP_MOVE: L_MOVE: R[i.a] = R[i.b]; break;
        case OP_LOADROOT: L_LOADROOT: R[i.a] = cl->root ? Value::object(cl->root) : v->root; break;
        case OP_GETOUTER: L_GETOUTER: R[i.a] = cl->outers[(size_t)i.b]->ref(); break;
        case OP_SETOUTER: L_SETOUTER: cl->outers[(size_t)i.b]->ref() = R[i.a]; break;
        case OP_GETK: L_GETK: {
            const Value &o = R[i.c];
            if (o.type == OT_TABLE) {
                Value *p = o.table()->find(K[i.b]);
                if (p) { R[i.a] = realval(*p); break; }
            } else if (o.type == OT_INSTANCE || o.type == OT_CLASS) {
                // members: (index << 1) | isField; a class reads its fields' defaults
                SQClass *c = o.type == OT_INSTANCE ? o.instance()->cls : o.cls();
                std::vector<MemberCacheEntry> &cache = cl->proto->memberCache;
                size_t at = (size_t)(pc - 1 - cl->proto->code.data());
                uint32_t member;
                if (!cache.empty() && cache[at].classSerial[0] == c->serial && c->serial) {
                    member = cache[at].member[0];
                } else if (!cache.empty() && cache[at].classSerial[1] == c->serial && c->serial) {
                    member = cache[at].member[1];
                } else if (const Value *m = c->members->find(K[i.b])) {
                    member = (uint32_t)m->i;
                    if (cache.empty()) cache.resize(cl->proto->code.size());
                    MemberCacheEntry &e = cache[at];
                    e.classSerial[1] = e.classSerial[0];
                    e.member[1] = e.member[0];
                    e.classSerial[0] = c->serial;
                    e.member[0] = member;
                } else {
                    goto getk_slow;
                }
                size_t idx = member >> 1;
                if (!(member & 1)) R[i.a] = realval(c->methods[idx].val);
                else if (o.type == OT_INSTANCE) R[i.a] = realval(o.instance()->fields[idx]);
                else R[i.a] = realval(c->fields[idx].val);
                break;
            } else if ((o.type == OT_ARRAY || o.type == OT_STRING) && K[i.b].type == OT_STRING) {
                // a method of the type's default delegate
                const Value &d = ss->delegateFor(o.type);
                Value *p = d.type == OT_TABLE ? d.table()->find(K[i.b]) : nullptr;
                if (p) { R[i.a] = realval(*p); break; }
            }
        getk_slow:
            SAVE_PC();
            Value out, obj = o, key = K[i.b];
            if (!vmGet(v, obj, key, out, false, i.d != 0)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
        case OP_GET: L_GET: {
            const Value &o = R[i.b], &k = R[i.c];
            if (o.type == OT_ARRAY && k.type == OT_INTEGER) {
                auto &it = o.array()->items;
                if ((uint32_t)k.i < it.size()) { R[i.a] = realval(it[(size_t)k.i]); break; }
            } else if (o.type == OT_TABLE) {
                Value *p = o.table()->find(k);
                if (p) { R[i.a] = realval(*p); break; }
            }
            SAVE_PC();
            Value out, obj = o, key = k;
            if (!vmGet(v, obj, key, out, false, i.d != 0)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
        case OP_SET: L_SET: {
            const Value &o = R[i.a], &k = R[i.b];
            if (o.type == OT_ARRAY && k.type == OT_INTEGER) {
                auto &it = o.array()->items;
                if ((uint32_t)k.i < it.size()) { it[(size_t)k.i] = R[i.c]; break; }
            } else if (o.type == OT_TABLE) {
                Value *p = o.table()->find(k);
                if (p) { *p = R[i.c]; break; }
            } else if (o.type == OT_INSTANCE) {
                Value *m = o.instance()->cls->members->find(k);
                if (m && (m->i & 1)) { o.instance()->fields[(size_t)(m->i >> 1)] = R[i.c]; break; }
            }
            SAVE_PC();
            Value obj = o, key = k, val = R[i.c];
            if (!vmSet(v, obj, key, val, false, i.d != 0)) THROW();
            REFRESH();
            break;
        }
        case OP_NEWSLOT: L_NEWSLOT: {
            SAVE_PC();
            Value obj = R[i.a], key = R[i.b], val = R[i.c];
            if (!vmNewSlot(v, obj, key, val, false)) THROW();
            REFRESH();
            break;
        }
        case OP_NEWMEMBER: L_NEWMEMBER: {
            SAVE_PC();
            Value obj = R[i.a], key = R[i.b & 0xFF], val = R[i.c];
            Value attrs = (i.d & 2) ? R[(i.b >> 8) & 0xFF] : Value();
            if (obj.type != OT_CLASS) { vmRaise(v, "invalid class"); THROW(); }
            if (!vmClassNewMember(v, obj.cls(), key, val, attrs, (i.d & 1) != 0, false)) THROW();
            REFRESH();
            break;
        }
        case OP_DELETE: L_DELETE: {
            SAVE_PC();
            Value obj = R[i.b], key = R[i.c], out;
            if (!vmDelete(v, obj, key, out, false)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
        case OP_ADD: L_ADD: {
            const Value &x = R[i.b], &y = R[i.c];
            if (x.type == OT_INTEGER && y.type == OT_INTEGER) { R[i.a] = Value::integer(wrapAdd(x.i, y.i)); break; }
            if (x.type == OT_FLOAT && y.type == OT_FLOAT) { R[i.a] = Value::number(x.f + y.f); break; }
            if (x.type == OT_STRING || y.type == OT_STRING) { // what arith() would do, without its tests
                SAVE_PC();
                Value xv = x, yv = y, out;
                if (!concat(v, xv, yv, out)) THROW();
                REFRESH();
                R[i.a] = out;
                break;
            }
            goto arith_slow;
        }
        case OP_SUB: L_SUB: {
            const Value &x = R[i.b], &y = R[i.c];
            if (x.type == OT_INTEGER && y.type == OT_INTEGER) { R[i.a] = Value::integer(wrapSub(x.i, y.i)); break; }
            goto arith_slow;
        }
        case OP_MUL: L_MUL: {
            const Value &x = R[i.b], &y = R[i.c];
            if (x.type == OT_INTEGER && y.type == OT_INTEGER) { R[i.a] = Value::integer(wrapMul(x.i, y.i)); break; }
            goto arith_slow;
        }
        case OP_DIV: L_DIV: case OP_MOD: L_MOD:
        arith_slow: {
            SAVE_PC();
            Value x = R[i.b], y = R[i.c], out;
            if (!arith(v, i.op, x, y, out)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
#define IMM_FAST(cond, expr)                                                         \
    {                                                                                \
        const Value &x = R[i.c];                                                     \
        if (x.type == OT_INTEGER && (cond)) {                                        \
            uint32_t ux = (uint32_t)x.i, ub = (uint32_t)i.b;                         \
            (void)ux; (void)ub;                                                      \
            R[i.a] = expr;                                                           \
            break;                                                                   \
        }                                                                            \
        goto immediate_slow;                                                         \
    }
        case OP_ADDI: L_ADDI: IMM_FAST(true, Value::integer((SQInteger)(ux + ub)))
        case OP_SUBI: L_SUBI: IMM_FAST(true, Value::integer((SQInteger)(ux - ub)))
        case OP_MULI: L_MULI: IMM_FAST(true, Value::integer((SQInteger)(ux * ub)))
        // a positive divisor: no division by zero, no overflow of INT32_MIN / -1
        case OP_DIVI: L_DIVI: IMM_FAST(i.b > 0, Value::integer(x.i / i.b))
        case OP_MODI: L_MODI: IMM_FAST(i.b > 0, Value::integer(x.i % i.b))
        case OP_BANDI: L_BANDI: IMM_FAST(true, Value::integer((SQInteger)(ux & ub)))
        case OP_BORI: L_BORI: IMM_FAST(true, Value::integer((SQInteger)(ux | ub)))
        case OP_BXORI: L_BXORI: IMM_FAST(true, Value::integer((SQInteger)(ux ^ ub)))
        case OP_SHLI: L_SHLI: IMM_FAST(true, Value::integer((SQInteger)(ux << (ub & 31))))
        case OP_SHRI: L_SHRI: IMM_FAST(true, Value::integer((SQInteger)(uint32_t)(x.i >> (ub & 31))))
        case OP_USHRI: L_USHRI: IMM_FAST(true, Value::integer((SQInteger)(ux >> (ub & 31))))
        case OP_EQI: L_EQI: IMM_FAST(true, Value::boolean(x.i == i.b))
        case OP_NEI: L_NEI: IMM_FAST(true, Value::boolean(x.i != i.b))
        case OP_LTI: L_LTI: IMM_FAST(true, Value::boolean(x.i < i.b))
        case OP_LEI: L_LEI: IMM_FAST(true, Value::boolean(x.i <= i.b))
        case OP_GTI: L_GTI: IMM_FAST(true, Value::boolean(x.i > i.b))
        case OP_GEI: L_GEI: IMM_FAST(true, Value::boolean(x.i >= i.b))
#undef IMM_FAST
        immediate_slow: {
            SAVE_PC();
            Value x = R[i.c], out;
            if (!immediateSlow(v, i.op, x, i.b, out)) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
#define INT_FAST(expr)                                                               \
    {                                                                                \
        const Value &x = R[i.b], &y = R[i.c];                                        \
        if (x.type == OT_INTEGER && y.type == OT_INTEGER) {                          \
            uint32_t ux = (uint32_t)x.i, uy = (uint32_t)y.i;                         \
            (void)ux; (void)uy;                                                      \
            R[i.a] = Value::integer((SQInteger)(expr));                              \
            break;                                                                   \
        }                                                                            \
        goto bitwise_slow;                                                           \
    }
        case OP_BAND: L_BAND: INT_FAST(ux & uy)
        case OP_BOR: L_BOR: INT_FAST(ux | uy)
        case OP_BXOR: L_BXOR: INT_FAST(ux ^ uy)
        case OP_SHL: L_SHL: INT_FAST(ux << (uy & 31))
        case OP_SHR: L_SHR: INT_FAST((uint32_t)(x.i >> (uy & 31)))
        case OP_USHR: L_USHR: INT_FAST(ux >> (uy & 31))
#undef INT_FAST
        bitwise_slow: {
            Value out;
            SAVE_PC();
            if (!bitwise(v, i.op, R[i.b], R[i.c], out)) THROW();
            R[i.a] = out;
            break;
        }
        case OP_EQ: L_EQ: R[i.a] = Value::boolean(vmIsEqual(R[i.b], R[i.c])); break;
        case OP_NE: L_NE: R[i.a] = Value::boolean(!vmIsEqual(R[i.b], R[i.c])); break;
        case OP_LT: L_LT: case OP_LE: L_LE: case OP_GT: L_GT: case OP_GE: L_GE: case OP_CMP3: L_CMP3: {
            const Value &x = R[i.b], &y = R[i.c];
            int c;
            if (x.type == OT_INTEGER && y.type == OT_INTEGER) {
                switch (i.op) { // the common case, without making c first
                case OP_LT: R[i.a] = Value::boolean(x.i < y.i); continue;
                case OP_GT: R[i.a] = Value::boolean(x.i > y.i); continue;
                default: break;
                }
                c = x.i < y.i ? -1 : x.i > y.i ? 1 : 0;
            } else {
                SAVE_PC();
                Value xv = x, yv = y;
                if (!vmCompare(v, xv, yv, c)) THROW();
                REFRESH();
            }
            switch (i.op) {
            case OP_LT: R[i.a] = Value::boolean(c < 0); break;
            case OP_LE: R[i.a] = Value::boolean(c <= 0); break;
            case OP_GT: R[i.a] = Value::boolean(c > 0); break;
            case OP_GE: R[i.a] = Value::boolean(c >= 0); break;
            default: R[i.a] = Value::integer(c); break;
            }
            break;
        }
        case OP_NOT: L_NOT: R[i.a] = Value::boolean(isFalse(R[i.b])); break;
        case OP_NEG: L_NEG: case OP_TYPEOF: L_TYPEOF: case OP_CLONE: L_CLONE: {
            SAVE_PC();
            Value x = R[i.b], out;
            bool ok = i.op == OP_NEG ? negate(v, x, out) : i.op == OP_TYPEOF ? vmTypeOf(v, x, out) : vmClone(v, x, out);
            if (!ok) THROW();
            REFRESH();
            R[i.a] = out;
            break;
        }
        case OP_BNOT: L_BNOT:
            if (R[i.b].type != OT_INTEGER) {
                SAVE_PC();
                vmRaise(v, "attempt to perform a bitwise op on a %s", typeName(R[i.b].type));
                THROW();
            }
            R[i.a] = Value::integer(~R[i.b].i);
            break;
        case OP_JMP: L_JMP:
            if (i.b < 0) {
                SAVE_PC();
                if (!checkInterrupt(v)) THROW();
                REFRESH();
            }
            pc += i.b;
            break;
        case OP_JZ: L_JZ: if (isFalse(R[i.a])) pc += i.b; break;
        case OP_JNZ: L_JNZ:
            if (!isFalse(R[i.a])) {
                if (i.b < 0) {
                    SAVE_PC();
                    if (!checkInterrupt(v)) THROW();
                    REFRESH();
                }
                pc += i.b;
            }
            break;
        // The function of these stays in its local R[d]: 'this' and the
        // arguments move up one register to put it below them, where a call
        // has its function (the compiler keeps that register in the frame).
        case OP_CALLLOCAL: L_CALLLOCAL:
        case OP_TAILCALLLOCAL: L_TAILCALLLOCAL: {
            Value fn = R[i.d], *s = R + i.a;
            switch (i.c) { // (a loop of unknown count costs more than the copies)
            case 4: s[4] = s[3]; [[fallthrough]];
            case 3: s[3] = s[2]; [[fallthrough]];
            case 2: s[2] = s[1]; [[fallthrough]];
            case 1: s[1] = s[0]; break;
            default: for (int k = i.c; k > 0; k--) s[k] = s[k - 1]; break;
            }
            s[0] = fn;
            if (i.op == OP_CALLLOCAL) goto L_CALL;
            goto L_TAILCALL;
        }
        case OP_TAILCALL: L_TAILCALL: {
            SAVE_PC();
            int r = tailCall(v, i);
            if (r < 0) { LOAD_FRAME(); THROW(); }
            if (r > 0) { LOAD_FRAME(); break; }
        }
            [[fallthrough]]; // an ordinary call; the RETURN after it ends the frame
        case OP_CALL: L_CALL: {
            SAVE_PC();
            if (!checkInterrupt(v)) THROW();
            int fidx = f->base + i.a;
            if (enterSimple(v, fidx, i.c)) { LOAD_FRAME(); break; }
            if (R[i.a].type == OT_NATIVECLOSURE && R[i.a].nclosure()->fast) {
                Value r;
                if (R[i.a].nclosure()->fast(v, R + i.a + 1, i.c, r)) {
                    clearValues(R + i.a + 1, R + i.a + 1 + i.c); // the arguments are dead
                    R[i.a] = r;
                    break;
                }
            }
            int r = startCall(v, fidx, i.c, fidx);
            if (r < 0) { LOAD_FRAME(); THROW(); }
            if (r == 2) {
                // suspended thread: leave the frames in place
                // the thread's last error stays: calling it while suspended raises it
                result = v->suspendValue;
                v->suspendValue = Value();
                v->state = SQ_VMSTATE_SUSPENDED;
                return true;
            }
            LOAD_FRAME();
            break;
        }
        case OP_RETURN: L_RETURN: {
            SAVE_PC();
            // the end of a call from native code (a callback, a metamethod)
            if (f->boundary && !f->gen && f->target == -1 && (int)v->traps.size() == f->trapBase &&
                !(v->openOuters && v->openOuters->stackIdx >= f->base) && !v->hooked) {
                if (i.d) result = Value();
                else result = R[i.a];
                v->frames.pop_back();
                return true;
            }
            if (!returnSimple(v, i.d ? nullptr : &R[i.a])) {
                Value rv = i.d ? Value() : R[i.a];
                if (hooked(v)) hookReturn(v);
                if (doReturn(v, rv, result)) return true;
            }
            LOAD_FRAME();
            break;
        }
        case OP_CLOSURE: L_CLOSURE: {
            SQFuncProto *p = cl->proto->protos[(size_t)i.b];
            SQClosure *nc = vmNewClosure(v, p, nullptr, f->base);
            for (int k = 0; k < p->ndefaults; k++) nc->defaults[(size_t)k] = R[i.c + k];
            R[i.a] = Value::object(nc);
            break;
        }
        case OP_NEWTABLE: L_NEWTABLE: R[i.a] = Value::object(ss->newTable()); break;
        case OP_NEWARRAY: L_NEWARRAY: {
            SQArray *a = ss->newArray();
            a->items.reserve((size_t)i.b);
            ss->accountArray(a, 0);
            R[i.a] = Value::object(a);
            break;
        }
        case OP_APPEND: L_APPEND: {
            // only a damaged compiled file appends to something else
            if (R[i.a].type != OT_ARRAY) { SAVE_PC(); vmRaise(v, "invalid array"); THROW(); }
            SQArray *a = R[i.a].array();
            size_t cap = a->items.capacity();
            a->items.push_back(R[i.b]);
            ss->accountArray(a, cap);
            break;
        }
        case OP_NEWCLASS: L_NEWCLASS: {
            SAVE_PC();
            SQClass *base = nullptr;
            if (i.b >= 0) {
                if (R[i.b].type != OT_CLASS) { vmRaise(v, "trying to inherit from a %s", typeName(R[i.b].type)); THROW(); }
                base = R[i.b].cls();
            }
            Value attrs = i.c != 255 ? R[i.c] : Value();
            bool ok;
            SQClass *c = vmNewClass(v, base, attrs, ok);
            REFRESH();
            R[i.a] = Value::object(c);
            if (!ok) THROW();
            break;
        }
        case OP_INSTANCEOF: L_INSTANCEOF: {
            SAVE_PC();
            bool res = false;
            if (!vmInstanceOf(v, R[i.b], R[i.c], res)) THROW();
            R[i.a] = Value::boolean(res);
            break;
        }
        case OP_IN: L_IN: {
            SAVE_PC();
            Value k = R[i.b], o = R[i.c];
            int r = valueIn(v, k, o);
            if (r < 0) THROW();
            REFRESH();
            R[i.a] = Value::boolean(r == 1);
            break;
        }
        case OP_FOREACH: L_FOREACH: {
            SAVE_PC();
            if (!checkInterrupt(v)) THROW();
            REFRESH();
            Value cont = R[i.a];
            if (cont.type == OT_GENERATOR) {
                SQGenerator *g = cont.generator();
                if (g->state == SQGenerator::DEAD) { pc += i.b; break; }
                if (g->state == SQGenerator::RUNNING) { vmRaise(v, "resuming active generator"); THROW(); }
                // the iterator holds the index of the value being produced
                int n = R[i.a + 1].type == OT_INTEGER ? R[i.a + 1].i + 1 : 0;
                R[i.a + 1] = Value::integer(n);
                R[i.a + 2] = Value::integer(n);
                if (!pushGeneratorFrame(v, g, f->base + i.a + 3, false)) THROW();
                LOAD_FRAME();
                break;
            }
            if (cont.type == OT_ARRAY && (R[i.a + 1].type == OT_INTEGER || R[i.a + 1].type == OT_NULL)) {
                // the common case in place: the next item of an array
                const ValueVector &items = cont.array()->items;
                int n = R[i.a + 1].type == OT_INTEGER ? R[i.a + 1].i : 0;
                if (n >= (int)items.size()) { pc += i.b; break; }
                R[i.a + 3] = realval(items[(size_t)n]);
                R[i.a + 2] = Value::integer(n);
                R[i.a + 1] = Value::integer(n + 1);
                pc++; // skip POSTFOREACH
                break;
            }
            bool jump;
            if (!doForeach(v, R, i, jump)) { REFRESH(); THROW(); }
            REFRESH();
            if (jump) pc += i.b;
            else pc++; // skip POSTFOREACH
            break;
        }
        case OP_POSTFOREACH: L_POSTFOREACH:
            if (R[i.a].type == OT_GENERATOR && R[i.a].generator()->state == SQGenerator::DEAD) pc += i.b;
            break;
        case OP_YIELD: L_YIELD: {
            SAVE_PC();
            int r = yieldFrame(v, i, result);
            if (r < 0) THROW();
            if (r > 0) return true;
            LOAD_FRAME();
            break;
        }
        case OP_RESUME: L_RESUME: {
            SAVE_PC();
            Value gv = R[i.b];
            if (gv.type != OT_GENERATOR) {
                vmRaise(v, "trying to resume a '%s',only genenerator can be resumed", typeName(gv.type));
                THROW();
            }
            SQGenerator *g = gv.generator();
            if (g->state == SQGenerator::DEAD) { vmRaise(v, "resuming dead generator"); THROW(); }
            if (g->state == SQGenerator::RUNNING) { vmRaise(v, "resuming active generator"); THROW(); }
            if (!pushGeneratorFrame(v, g, f->base + i.a, false)) THROW();
            LOAD_FRAME();
            break;
        }
        case OP_THROW: L_THROW:
            SAVE_PC();
            v->lastError = R[i.a];
            THROW();
        case OP_PUSHTRAP: L_PUSHTRAP:
            v->traps.push_back({(int)v->frames.size() - 1, (int)(pc - cl->proto->code.data()) + i.b, i.a, i.a});
            break;
        case OP_POPTRAP: L_POPTRAP:
            for (int k = 0; k < i.c && (int)v->traps.size() > f->trapBase; k++) v->traps.pop_back();
            break;
        case OP_GETBASE: L_GETBASE: R[i.a] = cl->base ? Value::object(cl->base) : Value(); break;
        case OP_CLOSEOUTERS: L_CLOSEOUTERS: closeOuters(v, f->base + i.a); break;
        case OP_LINE: L_LINE:
            if (hooked(v)) {
                SAVE_PC();
                callDebugHook(v, 'l', cl->proto, i.b);
                REFRESH();
            }
            break;
        default:
        invalid_op:
            vmRaise(v, "invalid instruction");
            THROW();
        }
        continue;
    on_error:
        if (!handleError(v)) return false;
        LOAD_FRAME();
    }
    } catch (const std::bad_alloc &) {
        // an allocation of this frame's instruction failed: a catchable error
        v->lastError = ss->oomMessage;
        if (!handleError(v)) return false;
        LOAD_FRAME();
    }
    }
#undef LOAD_FRAME
#undef SAVE_PC
#undef REFRESH
#undef THROW
}
