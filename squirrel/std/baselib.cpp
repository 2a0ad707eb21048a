// Base library: the global functions every VM has and the default delegates
// (methods reachable from values of each type, e.g. "abc".len(), [1].push(2)).
// Written against the public API plus the engine hooks of internal_hooks.h.

#include "../internal_hooks.h"
#include "stdcommon.h"

#include <squirrel.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Conversions shared by the number and string delegates

SQInteger floatToInt(SQFloat f)
{
    // Out-of-range conversion is undefined in C++; saturate instead.
    if (std::isnan(f))
        return 0;
    if (f >= 2147483648.0f)
        return INT32_MAX;
    if (f <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<SQInteger>(f);
}

// Length of the decimal float prefix of s ([blanks][sign]digits[.digits][e[sign]digits]),
// 0 when there is none. Hex and "inf"/"nan" forms are not numbers here.
size_t floatPrefix(const char *s, size_t len)
{
    size_t i = 0;
    while (i < len && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < len && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < len && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < len && s[i] == '.') {
        ++i;
        while (i < len && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < len && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < len && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < len && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < len && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            i = j;
        }
    }
    return i;
}

bool parseFloat(const char *s, size_t len, SQFloat *out)
{
    const size_t n = floatPrefix(s, len);
    if (n == 0)
        return false;
    const std::string prefix(s, n);
    *out = static_cast<SQFloat>(std::strtod(prefix.c_str(), nullptr));
    return true;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// strtol-like: blanks, sign, digits of the base; stops at the first other
// character; saturates to the 32-bit range.
bool parseInteger(const char *s, size_t len, int base, SQInteger *out)
{
    size_t i = 0;
    while (i < len && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < len && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Like strtol, base 16 accepts a 0x prefix when a hex digit follows it.
    if (base == 16 && i + 2 < len && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        digitValue(s[i + 2]) < 16)
        i += 2;
    int64_t value = 0;
    bool any = false;
    for (; i < len; ++i) {
        const int d = digitValue(s[i]);
        if (d >= base)
            break;
        any = true;
        if (value <= int64_t(1) << 32)
            value = value * base + d;
    }
    if (!any)
        return false;
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    *out = static_cast<SQInteger>(value);
    return true;
}

// ---------------------------------------------------------------------------
// Small stack helpers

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
        return fa == fb;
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

// ---------------------------------------------------------------------------
// Global functions

SQInteger base_dummy(HSQUIRRELVM)
{
    return 0;
}

SQInteger base_print(HSQUIRRELVM v)
{
    if (SQ_FAILED(sq_tostring(v, 2)))
        return SQ_ERROR;
    const std::string_view text = stringAt(v, -1);
    if (SQPRINTFUNCTION pf = sq_getprintfunc(v))
        pf(v, "%.*s", static_cast<int>(text.size()), text.data());
    return 0;
}

SQInteger base_error(HSQUIRRELVM v)
{
    if (SQ_FAILED(sq_tostring(v, 2)))
        return SQ_ERROR;
    const std::string_view text = stringAt(v, -1);
    if (SQPRINTFUNCTION ef = sq_geterrorfunc(v))
        ef(v, "%.*s", static_cast<int>(text.size()), text.data());
    return 0;
}

SQInteger base_seterrorhandler(HSQUIRRELVM v)
{
    sq_seterrorhandler(v);
    return 0;
}

SQInteger base_setdebughook(HSQUIRRELVM v)
{
    sq_setdebughook(v);
    return 0;
}

SQInteger base_enabledebuginfo(HSQUIRRELVM v)
{
    sq_enabledebuginfo(v, sq_gettype(v, 2) != OT_NULL ? SQTrue : SQFalse);
    return 0;
}

SQInteger base_getroottable(HSQUIRRELVM v)
{
    sq_pushroottable(v);
    return 1;
}

SQInteger base_setroottable(HSQUIRRELVM v)
{
    sq_pushroottable(v);
    sq_push(v, 2);
    return pushedResult(sq_setroottable(v));
}

SQInteger base_getconsttable(HSQUIRRELVM v)
{
    sq_pushconsttable(v);
    return 1;
}

SQInteger base_setconsttable(HSQUIRRELVM v)
{
    sq_pushconsttable(v);
    sq_push(v, 2);
    return pushedResult(sq_setconsttable(v));
}

SQInteger base_assert(HSQUIRRELVM v)
{
    SQBool b = SQFalse;
    sq_tobool(v, 2, &b);
    if (!b)
        return sq_throwerror(v, "assertion failed");
    return 0;
}

SQInteger base_array(HSQUIRRELVM v)
{
    const SQInteger size = intAt(v, 2);
    if (size < 0)
        return sq_throwerror(v, "negative size");
    const bool hasFill = sq_gettop(v) >= 3 && sq_gettype(v, 3) != OT_NULL;
    sq_newarray(v, size);
    if (hasFill) {
        const SQInteger arr = sq_gettop(v);
        for (SQInteger i = 0; i < size; ++i) {
            sq_push(v, 3);
            setElementFromTop(v, arr, i);
        }
    }
    return 1;
}

SQInteger base_type(HSQUIRRELVM v)
{
    sq_pushstring(v, sq_typename(sq_gettype(v, 2)), -1);  // no _typeof
    return 1;
}

SQInteger base_callee(HSQUIRRELVM v)
{
    if (SQ_FAILED(sq_pushstackclosure(v, 1)))
        return sq_throwerror(v, "no closure in the calls stack");
    return 1;
}

SQInteger base_compilestring(HSQUIRRELVM v)
{
    const std::string_view src = stringAt(v, 2);
    const SQChar *name = "unnamedbuffer";
    if (sq_gettop(v) >= 3)
        sq_getstring(v, 3, &name);
    if (SQ_FAILED(sq_compilebuffer(v, src.data(), static_cast<SQInteger>(src.size()), name,
                                   SQFalse)))
        return rethrowLastError(v);
    return 1;
}

SQInteger base_collectgarbage(HSQUIRRELVM v)
{
    sq_pushinteger(v, sq_collectgarbage(v));
    return 1;
}

SQInteger base_resurrectunreachable(HSQUIRRELVM v)
{
    return pushedResult(sq_resurrectunreachable(v));
}

// Pushes the stack-info table of call level `level` of thread `t`, or null.
void pushStackInfos(HSQUIRRELVM v, HSQUIRRELVM t, SQInteger level)
{
    SQStackInfos si{};
    if (SQ_FAILED(sq_stackinfos(t, level, &si))) {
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
    for (SQUnsignedInteger seq = 0;; ++seq) {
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

SQInteger base_getstackinfos(HSQUIRRELVM v)
{
    pushStackInfos(v, v, intAt(v, 2));
    return 1;
}

SQInteger base_newthread(HSQUIRRELVM v)
{
    HSQUIRRELVM t = sq_newthread(v, 1024);
    if (!t)
        return sq_throwerror(v, "cannot create the thread");
    sq_move(t, v, 2);  // the thread's function lives at the bottom of its stack
    return 1;
}

SQInteger base_suspend(HSQUIRRELVM v)
{
    return sq_suspendvm(v);
}

// ---------------------------------------------------------------------------
// Shared delegate methods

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

// ---------------------------------------------------------------------------
// Number delegate (integer, float, bool)

SQInteger number_tointeger(HSQUIRRELVM v)
{
    switch (sq_gettype(v, 1)) {
    case OT_INTEGER:
        sq_push(v, 1);
        break;
    case OT_FLOAT: {
        SQFloat f = 0;
        sq_getfloat(v, 1, &f);
        sq_pushinteger(v, floatToInt(f));
        break;
    }
    default: {
        SQBool b = SQFalse;
        sq_tobool(v, 1, &b);
        sq_pushinteger(v, b ? 1 : 0);
        break;
    }
    }
    return 1;
}

SQInteger number_tofloat(HSQUIRRELVM v)
{
    switch (sq_gettype(v, 1)) {
    case OT_INTEGER:
        sq_pushfloat(v, static_cast<SQFloat>(intAt(v, 1)));
        break;
    case OT_FLOAT:
        sq_push(v, 1);
        break;
    default: {
        SQBool b = SQFalse;
        sq_tobool(v, 1, &b);
        sq_pushfloat(v, b ? 1.0f : 0.0f);
        break;
    }
    }
    return 1;
}

SQInteger number_tochar(HSQUIRRELVM v)
{
    SQInteger code = 0;
    if (sq_gettype(v, 1) == OT_BOOL) {
        SQBool b = SQFalse;
        sq_tobool(v, 1, &b);
        code = b ? 1 : 0;
    } else {
        code = intAt(v, 1);
    }
    const char c = static_cast<char>(code);
    sq_pushstring(v, &c, 1);
    return 1;
}

SQInteger number_weakref(HSQUIRRELVM v)
{
    sq_push(v, 1);
    return 1;
}

// ---------------------------------------------------------------------------
// String delegate

SQInteger string_tointeger(HSQUIRRELVM v)
{
    const std::string_view s = stringAt(v, 1);
    SQInteger base = 10;
    if (sq_gettop(v) >= 2)
        base = intAt(v, 2);
    if (base < 2 || base > 36)
        return sq_throwerror(v, "invalid base");
    // Digits above 'd' cannot collide with an exponent, so a float form is
    // only tried for small bases.
    if (base <= 13 && s.find_first_of(".eE") != std::string_view::npos) {
        SQFloat f = 0;
        if (!parseFloat(s.data(), s.size(), &f))
            return sq_throwerror(v, "cannot convert the string");
        sq_pushinteger(v, floatToInt(f));
        return 1;
    }
    SQInteger i = 0;
    if (!parseInteger(s.data(), s.size(), static_cast<int>(base), &i))
        return sq_throwerror(v, "cannot convert the string");
    sq_pushinteger(v, i);
    return 1;
}

SQInteger string_tofloat(HSQUIRRELVM v)
{
    const std::string_view s = stringAt(v, 1);
    SQFloat f = 0;
    if (!parseFloat(s.data(), s.size(), &f))
        return sq_throwerror(v, "cannot convert the string");
    sq_pushfloat(v, f);
    return 1;
}

// Resolves slice(start, [end]) arguments at stack 2 and 3 against a length.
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

SQInteger string_slice(HSQUIRRELVM v)
{
    const std::string_view s = stringAt(v, 1);
    SQInteger start = 0, end = 0;
    if (!sliceRange(v, static_cast<SQInteger>(s.size()), &start, &end))
        return SQ_ERROR;
    sq_pushstring(v, s.data() + start, end - start);
    return 1;
}

SQInteger string_find(HSQUIRRELVM v)
{
    const std::string_view s = stringAt(v, 1);
    const std::string_view needle = stringAt(v, 2);
    SQInteger start = 0;
    if (sq_gettop(v) >= 3)
        start = intAt(v, 3);
    if (start < 0 || start > static_cast<SQInteger>(s.size()))
        return 0;
    const size_t at = s.find(needle, static_cast<size_t>(start));
    if (at == std::string_view::npos)
        return 0;
    sq_pushinteger(v, static_cast<SQInteger>(at));
    return 1;
}

SQInteger changeCase(HSQUIRRELVM v, bool upper)
{
    const std::string_view s = stringAt(v, 1);
    const SQInteger len = static_cast<SQInteger>(s.size());
    SQInteger start = sq_gettop(v) >= 2 ? intAt(v, 2) : 0;
    SQInteger end = sq_gettop(v) >= 3 ? intAt(v, 3) : len;
    if (start < 0)
        start += len;
    if (end < 0)
        end += len;
    if (start < 0 || start > end || end > len)
        return sq_throwerror(v, "invalid params");
    std::string out(s);
    for (SQInteger i = start; i < end; ++i) {
        const auto c = static_cast<unsigned char>(out[static_cast<size_t>(i)]);
        out[static_cast<size_t>(i)] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    sq_pushstring(v, out.data(), static_cast<SQInteger>(out.size()));
    return 1;
}

SQInteger string_tolower(HSQUIRRELVM v)
{
    return changeCase(v, false);
}

SQInteger string_toupper(HSQUIRRELVM v)
{
    return changeCase(v, true);
}

SQInteger string_tostring(HSQUIRRELVM v)
{
    sq_push(v, 1);
    return 1;
}

// ---------------------------------------------------------------------------
// Table delegate

SQInteger table_rawdelete(HSQUIRRELVM v)
{
    const SQInteger top = sq_gettop(v);
    sq_push(v, 2);
    if (SQ_FAILED(sq_rawdeleteslot(v, 1, SQTrue)))
        return SQ_ERROR;
    if (sq_gettop(v) == top)  // a missing key pushes nothing
        sq_pushnull(v);
    return 1;
}

SQInteger table_setdelegate(HSQUIRRELVM v)
{
    sq_push(v, 2);
    if (SQ_FAILED(sq_setdelegate(v, 1)))
        return SQ_ERROR;
    sq_push(v, 1);
    return 1;
}

SQInteger table_getdelegate(HSQUIRRELVM v)
{
    return pushedResult(sq_getdelegate(v, 1));
}

// ---------------------------------------------------------------------------
// Array delegate

SQInteger array_append(HSQUIRRELVM v)
{
    sq_push(v, 2);
    return noResult(sq_arrayappend(v, 1));
}

SQInteger array_extend(HSQUIRRELVM v)
{
    const SQInteger n = sq_getsize(v, 2);
    for (SQInteger i = 0; i < n; ++i) {
        pushElement(v, 2, i);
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
    pushElement(v, 1, n - 1);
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
    for (SQInteger i = start; i < end; ++i) {
        pushElement(v, 1, i);
        sq_arrayappend(v, out);
    }
    return 1;
}

// Calls the closure at stack `fn` with `this` = the array (stack 1) and the
// `nargs` values on top of the stack; leaves the result on the stack.
bool callWithArray(HSQUIRRELVM v, SQInteger fn, SQInteger nargs)
{
    const SQInteger firstArg = sq_gettop(v) - nargs + 1;
    sq_push(v, fn);
    sq_push(v, 1);
    for (SQInteger i = 0; i < nargs; ++i)
        sq_push(v, firstArg + i);
    // The error goes on to the caller; the handler reports it there if uncaught.
    if (SQ_FAILED(sq_call(v, nargs + 1, SQTrue, SQFalse)))
        return false;
    // stack: args..., fn, result -> result
    sq_remove(v, -2);
    for (SQInteger i = 0; i < nargs; ++i)
        sq_remove(v, -2);
    return true;
}

SQInteger mapInto(HSQUIRRELVM v, SQInteger dest)
{
    const SQInteger n = sq_getsize(v, 1);
    for (SQInteger i = 0; i < n && i < sq_getsize(v, 1); ++i) {
        pushElement(v, 1, i);
        if (!callWithArray(v, 2, 1))
            return SQ_ERROR;
        setElementFromTop(v, dest, i);
    }
    return 0;
}

SQInteger array_map(HSQUIRRELVM v)
{
    sq_newarray(v, sq_getsize(v, 1));
    return pushedResult(mapInto(v, sq_gettop(v)));
}

SQInteger array_apply(HSQUIRRELVM v)
{
    return noResult(mapInto(v, 1));
}

SQInteger array_reduce(HSQUIRRELVM v)
{
    const SQInteger n = sq_getsize(v, 1);
    if (n == 0)
        return 0;
    pushElement(v, 1, 0);
    for (SQInteger i = 1; i < n && i < sq_getsize(v, 1); ++i) {
        pushElement(v, 1, i);
        if (!callWithArray(v, 2, 2))
            return SQ_ERROR;
    }
    return 1;
}

SQInteger array_filter(HSQUIRRELVM v)
{
    sq_newarray(v, 0);
    const SQInteger out = sq_gettop(v);
    const SQInteger n = sq_getsize(v, 1);
    for (SQInteger i = 0; i < n && i < sq_getsize(v, 1); ++i) {
        sq_pushinteger(v, i);
        pushElement(v, 1, i);
        if (!callWithArray(v, 2, 2))
            return SQ_ERROR;
        SQBool keep = SQFalse;
        sq_tobool(v, -1, &keep);
        sq_poptop(v);
        if (keep) {
            pushElement(v, 1, i);
            sq_arrayappend(v, out);
        }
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
    ArraySorter(HSQUIRRELVM v, SQInteger cmpFn) : v_(v), cmpFn_(cmpFn) {}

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
        const SQInteger top = sq_gettop(v_);
        if (cmpFn_ <= 0) {
            sq_pushobject(v_, a);
            sq_pushobject(v_, b);
            const SQRESULT r = sq_compare(v_, -2, -1, result);
            sq_settop(v_, top);
            return SQ_SUCCEEDED(r);
        }
        sq_push(v_, cmpFn_);
        sq_pushroottable(v_);
        sq_pushobject(v_, a);
        sq_pushobject(v_, b);
        if (SQ_FAILED(sq_call(v_, 3, SQTrue, SQFalse))) {
            sq_settop(v_, top);
            return false;
        }
        const SQObjectType t = sq_gettype(v_, -1);
        if (t != OT_INTEGER && t != OT_FLOAT) {
            sq_settop(v_, top);
            sq_throwerror(v_, "numeric value expected as return value of the compare function");
            return false;
        }
        *result = intAt(v_, -1);
        sq_settop(v_, top);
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
            std::swap(a[static_cast<size_t>(root)], a[static_cast<size_t>(child)]);
            root = child;
        }
        return true;
    }

    HSQUIRRELVM v_;
    SQInteger cmpFn_;
};

SQInteger array_sort(HSQUIRRELVM v)
{
    const SQInteger n = sq_getsize(v, 1);
    std::vector<HSQOBJECT> items(static_cast<size_t>(n));
    for (SQInteger i = 0; i < n; ++i) {
        pushElement(v, 1, i);
        sq_getstackobj(v, -1, &items[static_cast<size_t>(i)]);
        sq_addref(v, &items[static_cast<size_t>(i)]);
        sq_poptop(v);
    }
    ArraySorter sorter(v, sq_gettop(v) >= 2 ? 2 : 0);
    const bool ok = sorter.sort(items);
    for (SQInteger i = 0; i < n; ++i) {
        if (ok && i < sq_getsize(v, 1)) {
            sq_pushobject(v, items[static_cast<size_t>(i)]);
            setElementFromTop(v, 1, i);
        }
        sq_release(v, &items[static_cast<size_t>(i)]);
    }
    return ok ? 0 : SQ_ERROR;
}

// ---------------------------------------------------------------------------
// Function delegate (closures and native closures)

// f.call(this, args...) / f.pcall(...): the arguments are the native's own.
SQInteger callWithArgs(HSQUIRRELVM v, SQBool raiseerror)
{
    const SQInteger nparams = sq_gettop(v) - 1;  // this + arguments
    sq_push(v, 1);
    for (SQInteger i = 2; i <= nparams + 1; ++i)
        sq_push(v, i);
    return pushedResult(sq_call(v, nparams, SQTrue, raiseerror));
}

SQInteger closure_call(HSQUIRRELVM v)
{
    return callWithArgs(v, SQTrue);
}

SQInteger closure_pcall(HSQUIRRELVM v)
{
    return callWithArgs(v, SQFalse);
}

SQInteger arrayCall(HSQUIRRELVM v, SQBool raiseerror)
{
    const SQInteger n = sq_getsize(v, 2);
    sq_push(v, 1);
    for (SQInteger i = 0; i < n; ++i)
        pushElement(v, 2, i);
    return pushedResult(sq_call(v, n, SQTrue, raiseerror));
}

SQInteger closure_acall(HSQUIRRELVM v)
{
    return arrayCall(v, SQTrue);
}

SQInteger closure_pacall(HSQUIRRELVM v)
{
    return arrayCall(v, SQFalse);
}

SQInteger closure_bindenv(HSQUIRRELVM v)
{
    return pushedResult(sq_bindenv(v, 1));
}

SQInteger closure_getinfos(HSQUIRRELVM v)
{
    return pushedResult(sq_pushclosureinfos(v, 1));
}

SQInteger closure_setroot(HSQUIRRELVM v)
{
    return noResult(sq_setclosureroot(v, 1));
}

SQInteger closure_getroot(HSQUIRRELVM v)
{
    return pushedResult(sq_getclosureroot(v, 1));
}

// ---------------------------------------------------------------------------
// Generator delegate

SQInteger generator_getstatus(HSQUIRRELVM v)
{
    const SQChar *state = sq_getgeneratorstate(v, 1);
    sq_pushstring(v, state ? state : "dead", -1);
    return 1;
}

// ---------------------------------------------------------------------------
// Thread delegate

HSQUIRRELVM threadAt(HSQUIRRELVM v, SQInteger idx)
{
    HSQUIRRELVM t = nullptr;
    sq_getthread(v, idx, &t);
    return t;
}

// After a call or wakeup on thread t: move its result to v, or raise its error in v.
SQInteger finishThreadStep(HSQUIRRELVM v, HSQUIRRELVM t, SQRESULT r, SQInteger top)
{
    if (SQ_FAILED(r)) {
        sq_getlasterror(t);
        sq_move(v, t, -1);
        sq_settop(t, top);
        return sq_throwobject(v);
    }
    sq_move(v, t, -1);
    if (sq_getvmstate(t) == SQ_VMSTATE_IDLE)
        sq_settop(t, top);
    else
        sq_poptop(t);
    return 1;
}

SQInteger thread_call(HSQUIRRELVM v)
{
    HSQUIRRELVM t = threadAt(v, 1);
    if (sq_getvmstate(t) != SQ_VMSTATE_IDLE)
        return sq_throwerror(v, "wrong status");
    sq_settop(t, 1);  // keep only the thread's function
    sq_push(t, 1);
    sq_pushroottable(t);
    const SQInteger nargs = sq_gettop(v) - 1;
    for (SQInteger i = 2; i <= nargs + 1; ++i)
        sq_move(t, v, i);
    const SQRESULT r = sq_call(t, nargs + 1, SQTrue, SQTrue);
    return finishThreadStep(v, t, r, 1);
}

SQInteger thread_wakeup(HSQUIRRELVM v)
{
    HSQUIRRELVM t = threadAt(v, 1);
    const SQInteger state = sq_getvmstate(t);
    if (state == SQ_VMSTATE_IDLE)
        return sq_throwerror(v, "cannot wakeup a idle thread");
    if (state == SQ_VMSTATE_RUNNING)
        return sq_throwerror(v, "cannot wakeup a running thread");
    const bool hasValue = sq_gettop(v) >= 2;
    if (hasValue)
        sq_move(t, v, 2);
    const SQRESULT r = sq_wakeupvm(t, hasValue ? SQTrue : SQFalse, SQTrue, SQTrue, SQFalse);
    return finishThreadStep(v, t, r, 1);
}

SQInteger thread_wakeupthrow(HSQUIRRELVM v)
{
    HSQUIRRELVM t = threadAt(v, 1);
    const SQInteger state = sq_getvmstate(t);
    if (state == SQ_VMSTATE_IDLE)
        return sq_throwerror(v, "cannot wakeup a idle thread");
    if (state == SQ_VMSTATE_RUNNING)
        return sq_throwerror(v, "cannot wakeup a running thread");
    sq_move(t, v, 2);
    sq_throwobject(t);
    SQBool propagate = SQTrue;
    if (sq_gettop(v) >= 3)
        sq_tobool(v, 3, &propagate);
    const SQRESULT r = sq_wakeupvm(t, SQFalse, SQTrue, propagate, SQTrue);
    return finishThreadStep(v, t, r, 1);
}

SQInteger thread_getstatus(HSQUIRRELVM v)
{
    switch (sq_getvmstate(threadAt(v, 1))) {
    case SQ_VMSTATE_RUNNING:
        sq_pushstring(v, "running", -1);
        break;
    case SQ_VMSTATE_SUSPENDED:
        sq_pushstring(v, "suspended", -1);
        break;
    default:
        sq_pushstring(v, "idle", -1);
        break;
    }
    return 1;
}

SQInteger thread_getstackinfos(HSQUIRRELVM v)
{
    pushStackInfos(v, threadAt(v, 1), intAt(v, 2));
    return 1;
}

// ---------------------------------------------------------------------------
// Class and instance delegates

SQInteger class_getattributes(HSQUIRRELVM v)
{
    sq_push(v, 2);
    return pushedResult(sq_getattributes(v, 1));
}

SQInteger class_setattributes(HSQUIRRELVM v)
{
    sq_push(v, 2);
    sq_push(v, 3);
    if (SQ_FAILED(sq_setattributes(v, 1)))  // pushes the previous attributes
        return SQ_ERROR;
    return 1;
}

SQInteger class_instance(HSQUIRRELVM v)
{
    return pushedResult(sq_createinstance(v, 1));
}

SQInteger addMember(HSQUIRRELVM v, bool raw)
{
    const SQInteger top = sq_gettop(v);
    SQBool isStatic = SQFalse;
    if (top >= 5)
        sq_tobool(v, 5, &isStatic);
    sq_push(v, 2);
    sq_push(v, 3);
    if (top >= 4)
        sq_push(v, 4);
    else
        sq_pushnull(v);
    const SQRESULT r = raw ? sq_rawnewmember(v, 1, isStatic) : sq_newmember(v, 1, isStatic);
    return SQ_FAILED(r) ? SQ_ERROR : 0;
}

SQInteger class_newmember(HSQUIRRELVM v)
{
    return addMember(v, false);
}

SQInteger class_rawnewmember(HSQUIRRELVM v)
{
    return addMember(v, true);
}

SQInteger class_getbase(HSQUIRRELVM v)
{
    return pushedResult(sq_getbase(v, 1));
}

SQInteger instance_getclass(HSQUIRRELVM v)
{
    return pushedResult(sq_getclass(v, 1));
}

// ---------------------------------------------------------------------------
// Weak reference delegate

SQInteger weakref_ref(HSQUIRRELVM v)
{
    return pushedResult(sq_getweakrefval(v, 1));
}

// ---------------------------------------------------------------------------
// Registration tables

const SQRegFunction kGlobals[] = {
    {"dummy", base_dummy, 0, nullptr},
    {"print", base_print, 2, nullptr},
    {"error", base_error, 2, nullptr},
    {"seterrorhandler", base_seterrorhandler, 2, ".c"},
    {"setdebughook", base_setdebughook, 2, ".c|o"},
    {"enabledebuginfo", base_enabledebuginfo, 2, nullptr},
    {"getroottable", base_getroottable, 1, nullptr},
    {"setroottable", base_setroottable, 2, ".t"},
    {"getconsttable", base_getconsttable, 1, nullptr},
    {"setconsttable", base_setconsttable, 2, ".t"},
    {"assert", base_assert, 2, nullptr},
    {"array", base_array, -2, ".n"},
    {"type", base_type, 2, nullptr},
    {"callee", base_callee, 0, nullptr},
    {"compilestring", base_compilestring, -2, ".ss"},
    {"collectgarbage", base_collectgarbage, 0, nullptr},
    {"resurrectunreachable", base_resurrectunreachable, 0, nullptr},
    {"getstackinfos", base_getstackinfos, 2, ".n"},
    {"newthread", base_newthread, 2, ".c"},
    {"suspend", base_suspend, -1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kNumberDelegate[] = {
    {"tointeger", number_tointeger, 1, "n|b"},
    {"tofloat", number_tofloat, 1, "n|b"},
    {"tostring", obj_tostring, 1, "."},
    {"tochar", number_tochar, 1, "n|b"},
    {"weakref", number_weakref, 1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kStringDelegate[] = {
    {"len", obj_len, 1, "s"},
    {"tointeger", string_tointeger, -1, "sn"},
    {"tofloat", string_tofloat, 1, "s"},
    {"tostring", string_tostring, 1, "s"},
    {"slice", string_slice, -1, "snn"},
    {"find", string_find, -2, "ssn"},
    {"tolower", string_tolower, -1, "snn"},
    {"toupper", string_toupper, -1, "snn"},
    {"weakref", obj_weakref, 1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kTableDelegate[] = {
    {"len", obj_len, 1, "t"},
    {"rawget", obj_rawget, 2, "t"},
    {"rawset", obj_rawset, 3, "t"},
    {"rawdelete", table_rawdelete, 2, "t"},
    {"rawin", obj_rawin, 2, "t"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, nullptr},
    {"clear", obj_clear, 1, "t"},
    {"setdelegate", table_setdelegate, 2, "to|t"},
    {"getdelegate", table_getdelegate, 1, "t"},
    {nullptr, nullptr, 0, nullptr},
};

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
    {"tostring", obj_tostring, 1, nullptr},
    {"clear", obj_clear, 1, "a"},
    {"map", array_map, 2, "ac"},
    {"apply", array_apply, 2, "ac"},
    {"reduce", array_reduce, 2, "ac"},
    {"filter", array_filter, 2, "ac"},
    {"find", array_find, 2, "a."},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kClosureDelegate[] = {
    {"call", closure_call, -2, "c"},
    {"pcall", closure_pcall, -2, "c"},
    {"acall", closure_acall, 2, "ca"},
    {"pacall", closure_pacall, 2, "ca"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, nullptr},
    {"bindenv", closure_bindenv, 2, "ct|y|x"},
    {"getinfos", closure_getinfos, 1, "c"},
    {"setroot", closure_setroot, 2, "ct"},
    {"getroot", closure_getroot, 1, "c"},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kGeneratorDelegate[] = {
    {"getstatus", generator_getstatus, 1, "g"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kThreadDelegate[] = {
    {"call", thread_call, -1, "v"},
    {"wakeup", thread_wakeup, -1, "v"},
    {"wakeupthrow", thread_wakeupthrow, -2, "v.b"},
    {"getstatus", thread_getstatus, 1, "v"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, nullptr},
    {"getstackinfos", thread_getstackinfos, 2, "vn"},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kClassDelegate[] = {
    {"getattributes", class_getattributes, 2, "y."},
    {"setattributes", class_setattributes, 3, "y.."},
    {"rawin", obj_rawin, 2, "y"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, nullptr},
    {"rawget", obj_rawget, 2, "y"},
    {"rawset", obj_rawset, 3, "y"},
    {"newmember", class_newmember, -3, "y"},
    {"rawnewmember", class_rawnewmember, -3, "y"},
    {"instance", class_instance, 1, "y"},
    {"getbase", class_getbase, 1, "y"},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kInstanceDelegate[] = {
    {"getclass", instance_getclass, 1, "x"},
    {"rawin", obj_rawin, 2, "x"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, nullptr},
    {"rawget", obj_rawget, 2, "x"},
    {"rawset", obj_rawset, 3, "x"},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kWeakrefDelegate[] = {
    {"ref", weakref_ref, 1, nullptr},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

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

void setGlobal(HSQUIRRELVM v, const char *name)
{
    // value on top; root table below it
    sq_pushstring(v, name, -1);
    sq_push(v, -2);
    sq_newslot(v, -4, SQFalse);
    sq_poptop(v);
}

}  // namespace

void sqstd_registerfunctions(HSQUIRRELVM v, const SQRegFunction *fns)
{
    const SQInteger table = sq_gettop(v);
    for (const SQRegFunction *f = fns; f->name; ++f) {
        sq_pushstring(v, f->name, -1);
        sq_newclosure(v, f->f, 0);
        if (f->nparamscheck != 0 || f->typemask)
            sq_setparamscheck(v, f->nparamscheck, f->typemask);
        sq_setnativeclosurename(v, -1, f->name);
        sq_newslot(v, table, SQFalse);
    }
}

void sqstd_register_baselib_internal(HSQUIRRELVM v)
{
    const SQInteger top = sq_gettop(v);
    sq_pushroottable(v);
    sqstd_registerfunctions(v, kGlobals);
    sq_pushstring(v, SQUIRREL_VERSION, -1);
    setGlobal(v, "_version_");
    sq_pushinteger(v, SQUIRREL_VERSION_NUMBER);
    setGlobal(v, "_versionnumber_");
    sq_pushinteger(v, static_cast<SQInteger>(sizeof(SQInteger)));
    setGlobal(v, "_intsize_");
    sq_pushinteger(v, static_cast<SQInteger>(sizeof(SQFloat)));
    setGlobal(v, "_floatsize_");
    sq_pushinteger(v, static_cast<SQInteger>(sizeof(SQChar)));
    setGlobal(v, "_charsize_");
    sq_poptop(v);

    installDelegate(v, kNumberDelegate, {OT_INTEGER, OT_FLOAT, OT_BOOL});
    installDelegate(v, kStringDelegate, {OT_STRING});
    installDelegate(v, kTableDelegate, {OT_TABLE});
    installDelegate(v, kArrayDelegate, {OT_ARRAY});
    installDelegate(v, kClosureDelegate, {OT_CLOSURE, OT_NATIVECLOSURE});
    installDelegate(v, kGeneratorDelegate, {OT_GENERATOR});
    installDelegate(v, kThreadDelegate, {OT_THREAD});
    installDelegate(v, kClassDelegate, {OT_CLASS});
    installDelegate(v, kInstanceDelegate, {OT_INSTANCE});
    installDelegate(v, kWeakrefDelegate, {OT_WEAKREF});
    sq_settop(v, top);
}
