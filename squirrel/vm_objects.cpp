// Object operations: get, set, new slot, delete, conversions, arithmetic,
// comparison, cloning, classes, closures and iteration, with the
// metamethods each falls back on.
#include "vm_internal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// ---------------------------------------------------------------- helpers

Value metaOf(SQVM *v, const Value &o, MetaMethod mm) {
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
bool callFn(SQVM *v, const Value &fn, const Value &self, int nargs, const Value *args, Value &result) {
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
bool callMetaFn(SQVM *v, const Value &fn, const Value &self, int nargs, const Value *args, Value &result) {
    v->metaCalls++;
    bool ok = callFn(v, fn, self, nargs, args, result);
    v->metaCalls--;
    return ok;
}

bool callMeta(SQVM *v, const Value &obj, MetaMethod mm, int nargs, const Value *args, Value &result,
                     bool &found) {
    Value fn = metaOf(v, obj, mm);
    found = fn.type != OT_NULL;
    if (!found) return false;
    return callMetaFn(v, fn, obj, nargs, args, result);
}

static bool indexError(SQVM *v, const Value &key) {
    return vmRaise(v, "the index '%s' does not exist", keyText(key).c_str());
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
    static const char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                 "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                 "8081828384858687888990919293949596979899";
    uint32_t u = i < 0 ? 0u - (uint32_t)i : (uint32_t)i;
    char *p = end;
    while (u >= 100) { // two digits a step
        const char *d = kPairs + 2 * (u % 100);
        u /= 100;
        *--p = d[1];
        *--p = d[0];
    }
    if (u >= 10) {
        *--p = kPairs[2 * u + 1];
        *--p = kPairs[2 * u];
    } else {
        *--p = (char)('0' + u);
    }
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

bool concat(SQVM *v, const Value &a, const Value &b, Value &out) {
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

bool arith(SQVM *v, int op, const Value &a, const Value &b, Value &out) {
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

bool bitwise(SQVM *v, int op, const Value &a, const Value &b, Value &out) {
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

bool negate(SQVM *v, const Value &a, Value &out) {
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

void closeOuters(SQVM *v, int fromIdx) {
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

// `k in o`: 1 present, 0 absent, -1 error. Delegates are not consulted.
int valueIn(SQVM *v, const Value &k, const Value &o) {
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
