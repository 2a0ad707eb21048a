// What every sq_* function shares: stack index conversion and the handle
// <-> value conversions (api.cpp, api_hooks.cpp).
#pragma once

#include "state.h"
#include "vm.h"

#include <cstring>

inline Value fromObj(const HSQOBJECT &o) {
    Value v;
    memcpy(static_cast<void *>(&v), &o, sizeof v);
    return v;
}
inline HSQOBJECT toObj(const Value &v) {
    HSQOBJECT o;
    memcpy(&o, &v, sizeof o);
    return o;
}

inline int stackBase(SQVM *v) {
    if (!v->frames.empty() && v->frames.back().fn->otype == OT_NATIVECLOSURE) return v->frames.back().base;
    return 0;
}

inline int absIndex(SQVM *v, SQInteger idx) {
    return idx >= 0 ? stackBase(v) + (int)idx - 1 : v->top + (int)idx;
}

__attribute__((noinline)) inline Value &outOfRange() {
    thread_local Value dummy; // out-of-range indices read null; VMs may run on several threads
    dummy = Value();
    return dummy;
}

// Every API call resolves its indices here: kept small enough to inline.
inline Value &at(SQVM *v, SQInteger idx) {
    int i = absIndex(v, idx);
    if (__builtin_expect(i < 0 || i >= v->top, 0)) return outOfRange();
    return v->stack[(size_t)i];
}

inline SQRESULT fail(SQVM *v, const char *msg) {
    v->lastError = v->ss->str(msg);
    return SQ_ERROR;
}

// The array at idx, or null.
inline SQArray *arrayAt(SQVM *v, SQInteger idx) {
    Value &o = at(v, idx);
    return o.type == OT_ARRAY ? o.array() : nullptr;
}

// The frame at call level 'level' (0 the innermost), or null.
inline CallFrame *frameAt(SQVM *v, SQInteger level) {
    if (level < 0 || (size_t)level >= v->frames.size()) return nullptr;
    return &v->frames[v->frames.size() - 1 - (size_t)level];
}
