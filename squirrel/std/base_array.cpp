// Default delegate of arrays: growth, slicing, searching, sorting and the
// map/apply/reduce/filter family that calls back into scripts.

#include "../internal_hooks.h"
#include "base_shared.h"

#include <squirrel.h>

#include <initializer_list>
#include <vector>

using namespace sqbase;

namespace {

SQInteger array_append(HSQUIRRELVM v)
{
    sq_push(v, 2);
    return noResult(sq_arrayappend(v, 1));
}

SQInteger array_extend(HSQUIRRELVM v)
{
    // weak references are copied as they are
    const SQInteger n = sq_getsize(v, 2);
    for (SQInteger i = 0; i < n; ++i) {
        pushRawElement(v, 2, i);
        sq_arrayappend(v, 1);
    }
    return 0;
}

SQInteger array_pop(HSQUIRRELVM v)
{
    if (sq_getsize(v, 1) <= 0)
        return sq_throwerror(v, "empty array");
    return pushedResult(sq_arraypop(v, 1, SQTrue));
}

SQInteger array_top(HSQUIRRELVM v)
{
    const SQInteger n = sq_getsize(v, 1);
    if (n <= 0)
        return sq_throwerror(v, "top() on a empty array");
    pushRawElement(v, 1, n - 1);  // a weak reference comes back as one
    return 1;
}

SQInteger array_insert(HSQUIRRELVM v)
{
    const SQInteger at = intAt(v, 2);
    if (at < 0 || at > sq_getsize(v, 1))
        return sq_throwerror(v, "index out of range");
    sq_push(v, 3);
    if (SQ_FAILED(sq_arrayinsert(v, 1, at)))
        return sq_throwerror(v, "index out of range");
    return 0;
}

SQInteger array_remove(HSQUIRRELVM v)
{
    const SQInteger at = intAt(v, 2);
    if (at < 0 || at >= sq_getsize(v, 1))
        return sq_throwerror(v, "idx out of range");
    pushElement(v, 1, at);
    sq_arrayremove(v, 1, at);
    return 1;
}

SQInteger array_resize(HSQUIRRELVM v)
{
    const SQInteger size = intAt(v, 2);
    if (size < 0)
        return sq_throwerror(v, "negative size");
    const SQInteger old = sq_getsize(v, 1);
    if (SQ_FAILED(sq_arrayresize(v, 1, size)))
        return SQ_ERROR;
    if (sq_gettop(v) >= 3 && sq_gettype(v, 3) != OT_NULL) {
        for (SQInteger i = old; i < size; ++i) {
            sq_push(v, 3);
            setElementFromTop(v, 1, i);
        }
    }
    return 0;
}

SQInteger array_reverse(HSQUIRRELVM v)
{
    return noResult(sq_arrayreverse(v, 1));
}

SQInteger array_slice(HSQUIRRELVM v)
{
    SQInteger start = 0, end = 0;
    if (!sliceRange(v, sq_getsize(v, 1), &start, &end))
        return SQ_ERROR;
    sq_newarray(v, 0);
    const SQInteger out = sq_gettop(v);
    sq_arrayreserve(v, out, end - start);
    for (SQInteger i = start; i < end; ++i) {
        pushElement(v, 1, i);
        sq_arrayappend(v, out);
    }
    return 1;
}

// Calls the closure at stack 2 with `this` = the array (stack 1) and nargs
// arguments, once per element. An error goes on to the native's caller; the
// handler reports it there if uncaught.
class ElementCall {
public:
    ElementCall(HSQUIRRELVM v, SQInteger nargs) : call_(v, 2, 1, nargs) {}
    // The result is stored in `result`, held by nothing: store it before
    // anything else may allocate.
    bool operator()(std::initializer_list<HSQOBJECT> args, HSQOBJECT *result)
    {
        return SQ_SUCCEEDED(call_(args.begin(), result));
    }

private:
    SQRepeatedCall call_;
};

// Truth as conditions see it: null, false, 0 and 0.0 are false.
bool isTrue(const HSQOBJECT &o)
{
    switch (o._type) {
    case OT_NULL:
        return false;
    case OT_INTEGER:
        return o._unVal.nInteger != 0;
    case OT_BOOL:
        return o._unVal.nInteger != 0;
    case OT_FLOAT:
        return o._unVal.fFloat != 0;
    default:
        return true;
    }
}

HSQOBJECT stackObject(HSQUIRRELVM v, SQInteger idx)
{
    HSQOBJECT o;
    sq_getstackobj(v, idx, &o);
    return o;
}

// Callbacks may shrink the array: every index of the length at the start is
// still visited, and where the element is gone the last one read is passed
// again. `held` is a one-slot array (on the stack) that keeps that value
// alive meanwhile.
class HeldElements {
public:
    HeldElements(HSQUIRRELVM v, SQInteger held) : array_(stackObject(v, 1)), held_(stackObject(v, held)) {}
    HSQOBJECT operator[](SQInteger i) const { return sq_objarraygetheld(array_, i, held_); }

private:
    HSQOBJECT array_;
    HSQOBJECT held_;
};

// The results go into the array at stack index dest: appended to it (a new
// array, filled as the callbacks return, so that its memory is taken as it
// is written), or set in place.
SQInteger mapInto(HSQUIRRELVM v, SQInteger dest, SQInteger held, bool append)
{
    const SQInteger n = sq_getsize(v, 1);
    const HeldElements items(v, held);
    const HSQOBJECT out = stackObject(v, dest);
    ElementCall call(v, 1);
    for (SQInteger i = 0; i < n; ++i) {
        HSQOBJECT result;
        if (!call({items[i]}, &result))
            return SQ_ERROR;
        if (append)
            sq_objarrayappend(v, out, result);
        else
            sq_objarraysetat(out, i, result);  // nothing past the end of a shrunk array
    }
    return 0;
}

SQInteger array_map(HSQUIRRELVM v)
{
    sq_newarray(v, 1);
    const SQInteger held = sq_gettop(v);
    sq_newarray(v, 0);
    const SQInteger out = sq_gettop(v);
    sq_arrayreserve(v, out, sq_getsize(v, 1));
    return pushedResult(mapInto(v, out, held, true));
}

SQInteger array_apply(HSQUIRRELVM v)
{
    sq_newarray(v, 1);
    return noResult(mapInto(v, 1, sq_gettop(v), false));
}

SQInteger array_reduce(HSQUIRRELVM v)
{
    const SQInteger n = sq_getsize(v, 1);
    if (n == 0)
        return 0;
    sq_newarray(v, 2);  // [0] the element passed, [1] the value so far
    const SQInteger held = sq_gettop(v);
    HSQOBJECT acc;
    sq_arraygetat(v, 1, 0, &acc);
    sq_arraysetat(v, held, 1, &acc);
    {
        const HeldElements items(v, held);
        const HSQOBJECT keep = stackObject(v, held);
        ElementCall call(v, 2);
        for (SQInteger i = 1; i < n; ++i) {
            if (!call({acc, items[i]}, &acc))
                return SQ_ERROR;
            sq_objarraysetat(keep, 1, acc);
        }
    }
    sq_pushobject(v, acc);
    return 1;
}

SQInteger array_filter(HSQUIRRELVM v)
{
    sq_newarray(v, 1);
    const SQInteger held = sq_gettop(v);
    sq_newarray(v, 0);
    const SQInteger out = sq_gettop(v);
    const SQInteger n = sq_getsize(v, 1);
    const HeldElements items(v, held);
    const HSQOBJECT kept = stackObject(v, out);
    ElementCall call(v, 2);
    for (SQInteger i = 0; i < n; ++i) {
        HSQOBJECT index;
        sq_resetobject(&index);
        index._type = OT_INTEGER;
        index._unVal.nInteger = i;
        // the value tested is the one kept, even if the callback replaced it
        const HSQOBJECT item = items[i];
        HSQOBJECT keep;
        if (!call({index, item}, &keep))
            return SQ_ERROR;
        if (isTrue(keep))
            sq_objarrayappend(v, kept, item);
    }
    return 1;
}

SQInteger array_find(HSQUIRRELVM v)
{
    const SQInteger n = sq_getsize(v, 1);
    for (SQInteger i = 0; i < n; ++i) {
        pushElement(v, 1, i);
        const bool eq = valuesEqual(v, -1, 2);
        sq_poptop(v);
        if (eq) {
            sq_pushinteger(v, i);
            return 1;
        }
    }
    return 0;
}

// Heapsort over held references. Ties end in the same order as the
// reference interpreter's heapsort (children of node r are 2r and 2r+1),
// which scripts can observe.
class ArraySorter {
public:
    // cmp: the comparator's calls; null for the < order.
    ArraySorter(HSQUIRRELVM v, SQRepeatedCall *cmp) : v_(v), cmp_(cmp) {}

    bool sort(std::vector<HSQOBJECT> &items)
    {
        const SQInteger n = static_cast<SQInteger>(items.size());
        if (n < 2)
            return true;
        for (SQInteger i = n / 2; i >= 0; --i)
            if (!sift(items, i, n - 1))
                return false;
        for (SQInteger i = n - 1; i >= 1; --i) {
            std::swap(items[0], items[static_cast<size_t>(i)]);
            if (!sift(items, 0, i - 1))
                return false;
        }
        return true;
    }

private:
    bool compare(const HSQOBJECT &a, const HSQOBJECT &b, SQInteger *result)
    {
        if (!cmp_) {
            if (a._type == OT_INTEGER && b._type == OT_INTEGER) {
                *result = a._unVal.nInteger < b._unVal.nInteger ? -1 : a._unVal.nInteger > b._unVal.nInteger;
                return true;
            }
            return SQ_SUCCEEDED(sq_compareobjects(v_, &a, &b, result));
        }
        const HSQOBJECT args[2] = {a, b};
        HSQOBJECT r;
        if (SQ_FAILED((*cmp_)(args, &r))) {
            // an error the comparator raised that is no string is replaced
            sq_getlasterror(v_);
            const bool text = sq_gettype(v_, -1) == OT_STRING;
            sq_poptop(v_);
            if (!text)
                sq_throwerror(v_, "compare func failed");
            return false;
        }
        if (r._type != OT_INTEGER && r._type != OT_FLOAT) {
            sq_throwerror(v_, "numeric value expected as return value of the compare function");
            return false;
        }
        *result = r._type == OT_INTEGER ? r._unVal.nInteger : floatToInt(r._unVal.fFloat);
        return true;
    }

    bool sift(std::vector<HSQOBJECT> &a, SQInteger root, SQInteger bottom)
    {
        while (root * 2 <= bottom) {
            SQInteger child = root * 2;
            if (child != bottom) {
                SQInteger r = 0;
                if (!compare(a[static_cast<size_t>(child)], a[static_cast<size_t>(child + 1)], &r))
                    return false;
                if (r <= 0)
                    ++child;
            }
            SQInteger r = 0;
            if (!compare(a[static_cast<size_t>(root)], a[static_cast<size_t>(child)], &r))
                return false;
            if (r >= 0)
                break;
            // Only a comparator that calls an element smaller than itself
            // gets here; swapping it with itself would loop forever.
            if (child == root) {
                sq_throwerror(v_, "inconsistent compare function");
                return false;
            }
            std::swap(a[static_cast<size_t>(root)], a[static_cast<size_t>(child)]);
            root = child;
        }
        return true;
    }

    HSQUIRRELVM v_;
    SQRepeatedCall *cmp_;
};

SQInteger array_sort(HSQUIRRELVM v)
{
    const SQInteger n = sq_getsize(v, 1);
    // The comparator counts only when it is the sole argument: with more,
    // the values sort by the default order, as scripts have always seen.
    const SQInteger cmpFn = sq_gettop(v) == 2 ? 2 : 0;
    // A private array holds the values while they are sorted: the comparator
    // may change the array being sorted meanwhile.
    sq_newarray(v, n);
    const SQInteger held = sq_gettop(v);
    std::vector<HSQOBJECT> items(static_cast<size_t>(n));
    for (SQInteger i = 0; i < n; ++i) {
        sq_arraygetat(v, 1, i, &items[static_cast<size_t>(i)], true);  // weak references stay weak
        sq_arraysetat(v, held, i, &items[static_cast<size_t>(i)]);
    }
    bool ok;
    if (cmpFn) {
        sq_pushroottable(v);  // the comparator's 'this'
        SQRepeatedCall cmp(v, cmpFn, sq_gettop(v), 2);
        ok = ArraySorter(v, &cmp).sort(items);
    } else {
        ok = ArraySorter(v, nullptr).sort(items);
    }
    // Written back after an error too: the array shows how far the sort got,
    // as one sorted in place would.
    for (SQInteger i = 0; i < n && i < sq_getsize(v, 1); ++i)
        sq_arraysetat(v, 1, i, &items[static_cast<size_t>(i)]);
    return ok ? 0 : SQ_ERROR;
}

const SQRegFunction kArrayDelegate[] = {
    {"len", obj_len, 1, "a"},
    {"append", array_append, 2, "a"},
    {"push", array_append, 2, "a"},
    {"extend", array_extend, 2, "aa"},
    {"pop", array_pop, 1, "a"},
    {"top", array_top, 1, "a"},
    {"insert", array_insert, 3, "an"},
    {"remove", array_remove, 2, "an"},
    {"resize", array_resize, -2, "an"},
    {"sort", array_sort, -1, "ac"},
    {"reverse", array_reverse, 1, "a"},
    {"slice", array_slice, -1, "ann"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, "."},
    {"clear", obj_clear, 1, "."},
    {"map", array_map, 2, "ac"},
    {"apply", array_apply, 2, "ac"},
    {"reduce", array_reduce, 2, "ac"},
    {"filter", array_filter, 2, "ac"},
    {"find", array_find, 2, "a."},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void sqbase::installArrayDelegate(HSQUIRRELVM v)
{
    installDelegate(v, kArrayDelegate, {OT_ARRAY});
}
