// Helpers shared by the base library's sources: conversions, stack access and
// the delegate methods several types have in common.

#include "../internal_hooks.h"
#include "base_shared.h"
#include "stdcommon.h"

#include <squirrel.h>

#include <cstring>
#include <string_view>

namespace sqbase {

SQInteger floatToInt(SQFloat f)
{
    // The same indefinite value as x86's conversion: INT32_MIN for NaN and
    // out of range, as scripts written against the reference expect.
    if (f > -2147483649.0f && f < 2147483648.0f)
        return static_cast<SQInteger>(f);
    return INT32_MIN;
}

std::string_view stringAt(HSQUIRRELVM v, SQInteger idx)
{
    const SQChar *s = nullptr;
    sq_getstring(v, idx, &s);
    return std::string_view(s ? s : "", s ? static_cast<size_t>(sq_getsize(v, idx)) : 0);
}

SQInteger intAt(HSQUIRRELVM v, SQInteger idx)
{
    SQInteger i = 0;
    if (sq_gettype(v, idx) == OT_FLOAT) {
        SQFloat f = 0;
        sq_getfloat(v, idx, &f);
        return floatToInt(f);
    }
    sq_getinteger(v, idx, &i);
    return i;
}

// Pushes array[i] (array at absolute index arr).
void pushElement(HSQUIRRELVM v, SQInteger arr, SQInteger i)
{
    sq_pushinteger(v, i);
    if (SQ_FAILED(sq_rawget(v, arr)))
        sq_pushnull(v);
}

void pushRawElement(HSQUIRRELVM v, SQInteger arr, SQInteger i)
{
    HSQOBJECT o;
    if (SQ_FAILED(sq_arraygetat(v, arr, i, &o, true)))
        sq_resetobject(&o);
    sq_pushobject(v, o);
}

// array[i] = value on top of the stack (popped).
void setElementFromTop(HSQUIRRELVM v, SQInteger arr, SQInteger i)
{
    sq_pushinteger(v, i);
    sq_push(v, -2);
    sq_rawset(v, arr);
    sq_poptop(v);
}

// Equality as the == operator sees it for scalars; identity for the rest.
bool valuesEqual(HSQUIRRELVM v, SQInteger a, SQInteger b)
{
    const SQObjectType ta = sq_gettype(v, a);
    const SQObjectType tb = sq_gettype(v, b);
    if (ta != tb) {
        if ((ta & SQOBJECT_NUMERIC) && (tb & SQOBJECT_NUMERIC)) {
            SQFloat fa = 0, fb = 0;
            sq_getfloat(v, a, &fa);
            sq_getfloat(v, b, &fb);
            return fa == fb;
        }
        return false;
    }
    switch (ta) {
    case OT_NULL:
        return true;
    case OT_INTEGER:
        return intAt(v, a) == intAt(v, b);
    case OT_FLOAT: {
        SQFloat fa = 0, fb = 0;
        sq_getfloat(v, a, &fa);
        sq_getfloat(v, b, &fb);
        // identical values are equal, NaN included (as `==` sees them)
        return fa == fb || std::memcmp(&fa, &fb, sizeof fa) == 0;
    }
    case OT_BOOL: {
        SQBool ba = 0, bb = 0;
        sq_getbool(v, a, &ba);
        sq_getbool(v, b, &bb);
        return ba == bb;
    }
    case OT_STRING:
        return stringAt(v, a) == stringAt(v, b);
    default: {
        HSQOBJECT oa, ob;
        sq_getstackobj(v, a, &oa);
        sq_getstackobj(v, b, &ob);
        return oa._unVal.raw == ob._unVal.raw;
    }
    }
}

// Return values of natives that end with one API call: the value the call
// pushed (1) or nothing (0), or the call's error.
SQInteger pushedResult(SQRESULT r)
{
    return SQ_FAILED(r) ? SQ_ERROR : 1;
}

SQInteger noResult(SQRESULT r)
{
    return SQ_FAILED(r) ? SQ_ERROR : 0;
}

// Raises the VM's last error again in v (after a failed call on v itself).
SQInteger rethrowLastError(HSQUIRRELVM v)
{
    sq_getlasterror(v);
    return sq_throwobject(v);
}

// Pushes the stack-info table of call level `level` of thread `t`, or null.
void pushStackInfos(HSQUIRRELVM v, HSQUIRRELVM t, SQInteger level)
{
    SQStackInfos si{};
    // A negative level still gets a table, with nothing known about it.
    if (level >= 0 && SQ_FAILED(sq_stackinfos(t, level, &si))) {
        sq_pushnull(v);
        return;
    }
    sq_newtable(v);
    const SQInteger tbl = sq_gettop(v);
    sq_pushstring(v, "func", -1);
    sq_pushstring(v, si.funcname ? si.funcname : "unknown", -1);
    sq_newslot(v, tbl, SQFalse);
    sq_pushstring(v, "src", -1);
    sq_pushstring(v, si.source ? si.source : "unknown", -1);
    sq_newslot(v, tbl, SQFalse);
    sq_pushstring(v, "line", -1);
    sq_pushinteger(v, si.line);
    sq_newslot(v, tbl, SQFalse);
    sq_pushstring(v, "locals", -1);
    sq_newtable(v);
    const SQInteger locals = sq_gettop(v);
    for (SQUnsignedInteger seq = 0; level >= 0; ++seq) {
        // sq_getlocal pushes the value on t's stack.
        const SQChar *name = sq_getlocal(t, static_cast<SQUnsignedInteger>(level), seq);
        if (!name)
            break;
        if (t != v) {
            sq_move(v, t, -1);
            sq_poptop(t);
        }
        sq_pushstring(v, name, -1);
        sq_push(v, -2);
        sq_remove(v, -3);
        sq_newslot(v, locals, SQFalse);
    }
    sq_newslot(v, tbl, SQFalse);
}

SQInteger obj_weakref(HSQUIRRELVM v)
{
    sq_weakref(v, 1);
    return 1;
}

SQInteger obj_tostring(HSQUIRRELVM v)
{
    return pushedResult(sq_tostring(v, 1));
}

SQInteger obj_len(HSQUIRRELVM v)
{
    sq_pushinteger(v, sq_getsize(v, 1));
    return 1;
}

SQInteger obj_clear(HSQUIRRELVM v)
{
    return noResult(sq_clear(v, 1));
}

SQInteger obj_rawget(HSQUIRRELVM v)
{
    sq_push(v, 2);
    if (SQ_FAILED(sq_rawget(v, 1)))
        return sq_throwerror(v, "the index doesn't exist");
    return 1;
}

SQInteger obj_rawset(HSQUIRRELVM v)
{
    sq_push(v, 2);
    sq_push(v, 3);
    return noResult(sq_rawset(v, 1));
}

SQInteger obj_rawin(HSQUIRRELVM v)
{
    sq_push(v, 2);
    const bool found = SQ_SUCCEEDED(sq_rawget(v, 1));
    if (found)
        sq_poptop(v);
    else
        sq_reseterror(v);
    sq_pushbool(v, found ? SQTrue : SQFalse);
    return 1;
}

// Builds a table of the functions and installs it as the default delegate of each type.
void installDelegate(HSQUIRRELVM v, const SQRegFunction *fns,
                     std::initializer_list<SQObjectType> types)
{
    sq_newtable(v);
    sqstd_registerfunctions(v, fns);
    for (SQObjectType t : types) {
        sq_push(v, -1);
        sq_setdefaultdelegate(v, t);
    }
    sq_poptop(v);
}

bool sliceRange(HSQUIRRELVM v, SQInteger len, SQInteger *start, SQInteger *end)
{
    SQInteger s = sq_gettop(v) >= 2 ? intAt(v, 2) : 0;
    SQInteger e = sq_gettop(v) >= 3 ? intAt(v, 3) : len;
    if (s < 0)
        s += len;
    if (e < 0)
        e += len;
    if (s > e) {
        sq_throwerror(v, "wrong indexes");
        return false;
    }
    if (s < 0 || e > len) {
        sq_throwerror(v, "slice out of range");
        return false;
    }
    *start = s;
    *end = e;
    return true;
}

}  // namespace sqbase
