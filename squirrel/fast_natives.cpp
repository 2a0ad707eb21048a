// Frameless fast paths of the default delegates' most called natives
// (len, push, pop, top; a string's slice, find and tointeger, a number's
// tostring): a script calls them in its inner loops, and a full
// native call (frame, type check, stack index arithmetic of the API) costs
// several times what they do. Anything out of the ordinary (another type,
// another argument count, an empty array) returns false and runs the native
// itself, so errors and their texts stay the native's.
#include "vm.h"

#include <string_view>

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

// slice(start [, end]) with integer bounds inside the string; any other
// call (no bounds, a float, bounds out of order or range) goes to the native.
bool stringSlice(SQVM *v, const Value *args, int nargs, Value &result) {
    if (nargs < 2 || nargs > 3 || args[0].type != OT_STRING || args[1].type != OT_INTEGER ||
        (nargs == 3 && args[2].type != OT_INTEGER))
        return false;
    SQString *s = args[0].str();
    SQInteger len = s->len, start = args[1].i, end = nargs == 3 ? args[2].i : len;
    if (start < 0) start += len;
    if (end < 0) end += len;
    if (start > end || start < 0 || end > len) return false;
    result = v->ss->str(s->data + start, (size_t)(end - start));
    return true;
}

// find(needle [, start]) as the native searches: text and needle end at
// their first NUL, and the start must lie inside the text.
bool stringFind(SQVM *, const Value *args, int nargs, Value &result) {
    if (nargs < 2 || nargs > 3 || args[0].type != OT_STRING || args[1].type != OT_STRING ||
        (nargs == 3 && args[2].type != OT_INTEGER))
        return false;
    SQString *s = args[0].str(), *n = args[1].str();
    SQInteger start = nargs == 3 ? args[2].i : 0;
    result = Value();
    if (start < 0 || start >= s->len) return true;
    std::string_view needle(n->data, (size_t)n->len), text(s->data + start, (size_t)(s->len - start));
    needle = needle.substr(0, needle.find('\0'));
    text = text.substr(0, text.find('\0'));
    size_t at = text.find(needle);
    if (at != std::string_view::npos) result = Value::integer(start + (SQInteger)at);
    return true;
}

// tointeger() of plain decimal text: an optional '-' and up to nine digits,
// which no conversion rule reads otherwise.
bool stringToInteger(SQVM *, const Value *args, int nargs, Value &result) {
    if (nargs != 1 || args[0].type != OT_STRING) return false;
    const SQString *s = args[0].str();
    const char *p = s->data, *end = p + s->len;
    bool negative = p < end && *p == '-';
    if (negative) p++;
    if (p == end || end - p > 9) return false;
    SQInteger value = 0;
    for (; p < end; p++) {
        unsigned d = (unsigned char)*p - '0';
        if (d > 9) return false;
        value = value * 10 + (SQInteger)d;
    }
    result = Value::integer(negative ? -value : value);
    return true;
}

// tostring() of an integer or a float: the text every conversion gives.
bool numberToString(SQVM *v, const Value *args, int nargs, Value &result) {
    if (nargs != 1 || (args[0].type != OT_INTEGER && args[0].type != OT_FLOAT)) return false;
    return vmToString(v, args[0], result);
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
        {OT_TABLE, "len", tableLen},    {OT_STRING, "slice", stringSlice}, {OT_STRING, "find", stringFind},
        {OT_STRING, "tointeger", stringToInteger}, {OT_INTEGER, "tostring", numberToString},
    };
    for (const Entry &e : kEntries) {
        Value &d = ss->delegateFor(e.type);
        Value fn;
        if (d.type != OT_TABLE || !d.table()->get(ss->str(e.name), fn) || fn.type != OT_NATIVECLOSURE) continue;
        SQNativeClosure *nc = fn.nclosure();
        if (nc->env.type == OT_NULL && nc->outers.empty()) nc->fast = e.fast;
    }
}
