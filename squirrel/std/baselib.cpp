// Base library: the global functions every VM has. The default delegates
// (methods reachable from values of each type, e.g. "abc".len(), [1].push(2))
// live in base_<type>.cpp, one file per type. Written against the public API
// plus the engine hooks of internal_hooks.h.

#include "../internal_hooks.h"
#include "base_shared.h"
#include "stdcommon.h"

#include <squirrel.h>

using namespace sqbase;

namespace {

// Defines the natives behind the global functions and puts them, with a few version and size
// constants, into the root table. Each native finds its receiver at stack 1 and its arguments from
// 2 up, and returns 1 when the value on top is its result, 0 for no result, or an error.
// Registration walks a table of names, functions and parameter checks, and the same walker serves
// other libraries that have a table or class on top of the stack. The default delegates of the
// value types are installed last, after the root table has been popped.
SQInteger base_dummy(HSQUIRRELVM)
{
    return 0;
}

SQInteger base_print(HSQUIRRELVM v)
{
    if (SQ_FAILED(sq_tostring(v, 2)))
        return SQ_ERROR;
    // The view points into the string sq_tostring just pushed, so that string must stay on the
    // stack until the print function returns.
    const std::string_view text = stringAt(v, -1);
    // The text goes in as an argument, never as the format, so a '%' in it prints as it is. With
    // no print function set, nothing happens.
    if (SQPRINTFUNCTION pf = sq_getprintfunc(v))
        pf(v, "%.*s", static_cast<int>(text.size()), text.data());
    return 0;
}

// Only writes through the VM's error function; it raises nothing, so the script goes on.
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
    // Takes the handler from the top of the stack, which is the argument because the parameter
    // check demands exactly two values.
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
    SQBool on;
    sq_tobool(v, 2, &on); // false, 0 and 0.0 turn it off as null does
    sq_enabledebuginfo(v, on);
    return 0;
}

SQInteger base_getroottable(HSQUIRRELVM v)
{
    sq_pushroottable(v);
    return 1;
}

// The texts (and their spelling) are those scripts have always seen. A null
// root table would leave every later global lookup without a table, so it is
// refused like any other non-table.
SQInteger base_setroottable(HSQUIRRELVM v)
{
    if (sq_gettype(v, 2) != OT_TABLE)
        return sq_throwerror(v, "ivalid type");
    // The old table is pushed before the new one: setting pops the new one and leaves the old on
    // top as the return value.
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
    if (sq_gettype(v, 2) != OT_TABLE)
        return sq_throwerror(v, "ivalid type, expected table");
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
    // A null fill needs no loop, since sq_newarray already fills the array with nulls.
    const bool hasFill = sq_gettop(v) >= 3 && sq_gettype(v, 3) != OT_NULL;
    sq_newarray(v, size);
    if (hasFill) {
        // An absolute index, because each push of the fill value would shift a relative one.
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
    // The source is read as a C string: compiling stops at a NUL byte.
    std::string_view src = stringAt(v, 2);
    src = src.substr(0, src.find('\0'));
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

SQInteger base_getstackinfos(HSQUIRRELVM v)
{
    pushStackInfos(v, v, intAt(v, 2));
    return 1;
}

SQInteger base_newthread(HSQUIRRELVM v)
{
    // sq_newthread also leaves the thread on v's stack, which is what the final return 1 hands to
    // the script.
    HSQUIRRELVM t = sq_newthread(v, 1024);
    if (!t)
        return sq_throwerror(v, "cannot create the thread");
    sq_move(t, v, 2);  // the thread's function lives at the bottom of its stack
    return 1;
}

SQInteger base_suspend(HSQUIRRELVM v)
{
    // The result must be returned straight to the VM, which suspends only on seeing it come back
    // from the native.
    return sq_suspendvm(v);
}

// A positive count is exact, a negative one a minimum, 0 unchecked; all include `this`. So -2 for
// array means `this` and a size, with an optional fill. The null name ends the walk.
const SQRegFunction kGlobals[] = {
    {"dummy", base_dummy, 0, nullptr},
    {"print", base_print, 2, nullptr},
    {"error", base_error, 2, nullptr},
    {"seterrorhandler", base_seterrorhandler, 2, nullptr},
    {"setdebughook", base_setdebughook, 2, nullptr},
    {"enabledebuginfo", base_enabledebuginfo, 2, nullptr},
    {"getroottable", base_getroottable, 1, nullptr},
    {"setroottable", base_setroottable, 2, nullptr},
    {"getconsttable", base_getconsttable, 1, nullptr},
    {"setconsttable", base_setconsttable, 2, nullptr},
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

// With the stack at root, value, name, value, the root is at -4. The new slot takes the top two
// and the last pop drops the original value, so the root is on top again for the next call.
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
    // The target must be on top at entry; its absolute index stays right while keys and closures
    // are pushed above it.
    const SQInteger table = sq_gettop(v);
    for (const SQRegFunction *f = fns; f->name; ++f) {
        sq_pushstring(v, f->name, -1);
        sq_newclosure(v, f->f, 0);
        if (f->nparamscheck != 0 || f->typemask)
            sq_setparamscheck(v, f->nparamscheck, f->typemask);
        // Has to come before sq_newslot, which pops the closure.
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

    installNumberDelegate(v);
    installStringDelegate(v);
    installTableDelegate(v);
    installArrayDelegate(v);
    installFunctionDelegates(v);
    installThreadDelegate(v);
    installClassDelegates(v);
    sq_settop(v, top);
}
