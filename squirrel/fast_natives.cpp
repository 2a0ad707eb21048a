// Frameless fast paths of the default delegates' most called natives
// (len, push, pop, top): a script calls them in its inner loops, and a full
// native call (frame, type check, stack index arithmetic of the API) costs
// several times what they do. Anything out of the ordinary (another type,
// another argument count, an empty array) returns false and runs the native
// itself, so errors and their texts stay the native's.
#include "vm.h"

namespace {

bool arrayLen(SQVM *, const Value *args, int nargs, Value &result) {
    if (nargs != 1 || args[0].type != OT_ARRAY) return false;
    result = Value::integer((SQInteger)args[0].array()->items.size());
    return true;
}

bool stringLen(SQVM *, const Value *args, int nargs, Value &result) {
    if (nargs != 1 || args[0].type != OT_STRING) return false;
    result = Value::integer(args[0].str()->len);
    return true;
}

bool tableLen(SQVM *, const Value *args, int nargs, Value &result) {
    if (nargs != 1 || args[0].type != OT_TABLE) return false;
    result = Value::integer((SQInteger)args[0].table()->count);
    return true;
}

bool arrayPush(SQVM *v, const Value *args, int nargs, Value &result) {
    if (nargs != 2 || args[0].type != OT_ARRAY) return false;
    SQArray *a = args[0].array();
    size_t cap = a->items.capacity();
    a->items.push_back(args[1]);
    v->ss->accountArray(a, cap);
    result = Value();
    return true;
}

// pop() and top() hand out what the array holds, a weak reference as one.
bool arrayPop(SQVM *, const Value *args, int nargs, Value &result) {
    if (nargs != 1 || args[0].type != OT_ARRAY || args[0].array()->items.empty()) return false;
    auto &items = args[0].array()->items;
    result = items.back();
    items.pop_back();
    return true;
}

bool arrayTop(SQVM *, const Value *args, int nargs, Value &result) {
    if (nargs != 1 || args[0].type != OT_ARRAY || args[0].array()->items.empty()) return false;
    result = args[0].array()->items.back();
    return true;
}

} // namespace

void vmAttachFastNatives(SQSharedState *ss) {
    struct Entry {
        SQObjectType type;
        const char *name;
        SQFastNative fast;
    };
    static const Entry kEntries[] = {
        {OT_ARRAY, "len", arrayLen},    {OT_ARRAY, "push", arrayPush},  {OT_ARRAY, "append", arrayPush},
        {OT_ARRAY, "pop", arrayPop},    {OT_ARRAY, "top", arrayTop},    {OT_STRING, "len", stringLen},
        {OT_TABLE, "len", tableLen},
    };
    for (const Entry &e : kEntries) {
        Value &d = ss->delegateFor(e.type);
        Value fn;
        if (d.type != OT_TABLE || !d.table()->get(ss->str(e.name), fn) || fn.type != OT_NATIVECLOSURE) continue;
        SQNativeClosure *nc = fn.nclosure();
        if (nc->env.type == OT_NULL && nc->outers.empty()) nc->fast = e.fast;
    }
}
