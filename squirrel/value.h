// Tagged values of the engine. A Value has the same layout as the public
// HSQOBJECT so the API converts between them without copying field by field.
#pragma once

#include "squirrel.h"

#include <cstdint>
#include <cstring>

// Float to integer as scripts see it: truncation toward zero, and the
// processor's "indefinite" value INT32_MIN for NaN and anything out of range
// (a plain cast of those is undefined in C++).
inline SQInteger floatToInteger(SQFloat f) {
    if (f > -2147483649.0f && f < 2147483648.0f) return (SQInteger)f;
    return INT32_MIN;
}

struct SQVM;
struct SQSharedState;
struct SQString;
struct SQTable;
struct SQArray;
struct SQClosure;
struct SQNativeClosure;
struct SQGenerator;
struct SQClass;
struct SQInstance;
struct SQUserData;
struct SQWeakRef;
struct SQFuncProto;
struct SQOuter;

// Every collectable object starts with this header. All objects of a shared
// state sit on one intrusive list that the mark-and-sweep collector walks.
struct SQRefCounted {
    SQRefCounted *gcnext = nullptr;
    SQObjectType otype;
    bool marked = false;
    explicit SQRefCounted(SQObjectType t) : otype(t) {}
    virtual ~SQRefCounted() = default;
    virtual void markChildren(SQSharedState *ss) = 0;
    virtual size_t byteSize() const = 0;
};

struct Value {
    SQObjectType type;
    union {
        SQRefCounted *gc;
        SQInteger i;
        SQFloat f;
        SQUserPointer p;
        uint64_t raw;
    };
    Value() : type(OT_NULL), raw(0) {}
    static Value integer(SQInteger v) { Value r; r.type = OT_INTEGER; r.i = v; return r; }
    static Value number(SQFloat v) { Value r; r.type = OT_FLOAT; r.f = v; return r; }
    static Value boolean(bool v) { Value r; r.type = OT_BOOL; r.i = v ? 1 : 0; return r; }
    static Value userpointer(SQUserPointer v) { Value r; r.type = OT_USERPOINTER; r.p = v; return r; }
    static Value object(SQRefCounted *o) { Value r; if (o) { r.type = o->otype; r.gc = o; } return r; }

    bool isNull() const { return type == OT_NULL; }
    bool isNumeric() const { return (type & SQOBJECT_NUMERIC) != 0; }
    bool isGC() const { return (type & SQOBJECT_REF_COUNTED) != 0; }
    SQString *str() const { return reinterpret_cast<SQString *>(gc); }
    SQTable *table() const { return reinterpret_cast<SQTable *>(gc); }
    SQArray *array() const { return reinterpret_cast<SQArray *>(gc); }
    SQClosure *closure() const { return reinterpret_cast<SQClosure *>(gc); }
    SQNativeClosure *nclosure() const { return reinterpret_cast<SQNativeClosure *>(gc); }
    SQGenerator *generator() const { return reinterpret_cast<SQGenerator *>(gc); }
    SQClass *cls() const { return reinterpret_cast<SQClass *>(gc); }
    SQInstance *instance() const { return reinterpret_cast<SQInstance *>(gc); }
    SQUserData *userdata() const { return reinterpret_cast<SQUserData *>(gc); }
    SQWeakRef *weakref() const { return reinterpret_cast<SQWeakRef *>(gc); }
    SQFuncProto *proto() const { return reinterpret_cast<SQFuncProto *>(gc); }
    SQVM *thread() const { return reinterpret_cast<SQVM *>(gc); }
    SQFloat toFloat() const { return type == OT_INTEGER ? (SQFloat)i : f; }
    SQInteger toInt() const { return type == OT_FLOAT ? floatToInteger(f) : i; }
};

static_assert(sizeof(Value) == sizeof(HSQOBJECT), "Value must mirror HSQOBJECT");

// Sets [from, to) to null, as calls and returns do with registers. The
// bounds are plain pointers: a loop over v->stack[k] up to v->top reloads
// both after every store, which may alias them.
inline void clearValues(Value *from, Value *to) {
    for (; from < to; ++from) *from = Value();
}

// Identity used for table keys and raw equality: same type and same bits.
inline bool rawSame(const Value &a, const Value &b) { return a.type == b.type && a.raw == b.raw; }

// The engine's falsy values: null, false, 0 and 0.0.
inline bool isFalse(const Value &v) {
    switch (v.type) {
    case OT_NULL: return true;
    case OT_INTEGER: case OT_BOOL: return v.i == 0;
    case OT_FLOAT: return v.f == 0.0f;
    default: return false;
    }
}

// The 32-bit integer arithmetic wraps around: do it unsigned.
inline SQInteger wrapAdd(SQInteger a, SQInteger b) { return (SQInteger)((uint32_t)a + (uint32_t)b); }
inline SQInteger wrapSub(SQInteger a, SQInteger b) { return (SQInteger)((uint32_t)a - (uint32_t)b); }
inline SQInteger wrapMul(SQInteger a, SQInteger b) { return (SQInteger)((uint32_t)a * (uint32_t)b); }
