// Default delegates of closures (script and native) and generators.

#include "../internal_hooks.h"
#include "base_shared.h"

#include <squirrel.h>


using namespace sqbase;

namespace {

// f.call(this, args...) / f.pcall(...): the arguments are the native's own.
SQInteger callWithArgs(HSQUIRRELVM v, SQBool raiseerror)
{
    // For f.call(env, a, b) the stack holds f, env, a, b, so the top is 4 and nparams is 3;
    // sq_call counts `this` among its parameters.
    const SQInteger nparams = sq_gettop(v) - 1;  // this + arguments
    // sq_call expects the callee below its parameters at the top of the stack, so the closure is
    // copied first, then slots 2 to nparams + 1 in order.
    sq_push(v, 1);
    for (SQInteger i = 2; i <= nparams + 1; ++i)
        sq_push(v, i);
    // raiseerror only decides whether the VM's error handler is invoked; a failed call comes back
    // as SQ_ERROR in both cases.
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

// The array supplies `this` as its first element: acall([env, a, b]) passes n = 3, with env as
// `this`.
SQInteger arrayCall(HSQUIRRELVM v, SQBool raiseerror)
{
    const SQInteger n = sq_getsize(v, 2);
    sq_push(v, 1);
    for (SQInteger i = 0; i < n; ++i)
        pushRawElement(v, 2, i);  // weak references are passed as they are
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
    // The environment is already on top, because the table demands exactly two stack values; the
    // result is a new closure and the original keeps its own environment.
    return pushedResult(sq_bindenv(v, 1));
}

SQInteger closure_getinfos(HSQUIRRELVM v)
{
    return pushedResult(sq_pushclosureinfos(v, 1));
}

SQInteger closure_setroot(HSQUIRRELVM v)
{
    // returns the closure itself, so calls can be chained
    if (SQ_FAILED(sq_setclosureroot(v, 1))) return SQ_ERROR;
    // sq_setclosureroot pops the table it was given, so the closure has to be pushed again to be
    // the result.
    sq_push(v, 1);
    return 1;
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

const SQRegFunction kClosureDelegate[] = {
    {"call", closure_call, -1, "c"},
    {"pcall", closure_pcall, -1, "c"},
    {"acall", closure_acall, 2, "ca"},
    {"pacall", closure_pacall, 2, "ca"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, "."},
    {"bindenv", closure_bindenv, 2, "ct|y|x"},
    {"getinfos", closure_getinfos, 1, "c"},
    {"setroot", closure_setroot, 2, "ct"},
    {"getroot", closure_getroot, 1, "c"},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kGeneratorDelegate[] = {
    {"getstatus", generator_getstatus, 1, "g"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, "."},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void sqbase::installFunctionDelegates(HSQUIRRELVM v)
{
    // Script and native closures share one table, which works because the mask "c" accepts both
    // types.
    installDelegate(v, kClosureDelegate, {OT_CLOSURE, OT_NATIVECLOSURE});
    installDelegate(v, kGeneratorDelegate, {OT_GENERATOR});
}
