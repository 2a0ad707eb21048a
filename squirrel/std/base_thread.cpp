// Default delegate of threads (coroutines): call, wakeup, status, stack inspection.

#include "../internal_hooks.h"
#include "base_shared.h"

#include <squirrel.h>


using namespace sqbase;

namespace {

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

// Only a suspended thread can be woken; the texts are the ones scripts see.
const char *wakeupRefusal(HSQUIRRELVM t)
{
    switch (sq_getvmstate(t)) {
    case SQ_VMSTATE_IDLE:
        return "cannot wakeup a idle thread";
    case SQ_VMSTATE_RUNNING:
        return "cannot wakeup a running thread";
    default:
        return nullptr;
    }
}

SQInteger thread_call(HSQUIRRELVM v)
{
    HSQUIRRELVM t = threadAt(v, 1);
    // A suspended or running thread refuses a new call by raising its own
    // last error (null unless an earlier step of it failed) and keeps its
    // state: wakeup still resumes a suspended one.
    if (sq_getvmstate(t) != SQ_VMSTATE_IDLE) {
        sq_getlasterror(t);
        sq_move(v, t, -1);
        sq_poptop(t);
        return sq_throwobject(v);
    }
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
    if (const char *refusal = wakeupRefusal(t))
        return sq_throwerror(v, refusal);
    const bool hasValue = sq_gettop(v) >= 2;
    if (hasValue)
        sq_move(t, v, 2);
    const SQRESULT r = sq_wakeupvm(t, hasValue ? SQTrue : SQFalse, SQTrue, SQTrue, SQFalse);
    return finishThreadStep(v, t, r, 1);
}

SQInteger thread_wakeupthrow(HSQUIRRELVM v)
{
    HSQUIRRELVM t = threadAt(v, 1);
    if (const char *refusal = wakeupRefusal(t))
        return sq_throwerror(v, refusal);
    sq_move(t, v, 2);
    sq_throwobject(t);
    // With false the error stays in the thread (its handler still reports
    // it) and the caller gets null.
    SQBool propagate = SQTrue;
    if (sq_gettop(v) >= 3)
        sq_tobool(v, 3, &propagate);
    const SQRESULT r = sq_wakeupvm(t, SQFalse, SQTrue, SQTrue, SQTrue);
    if (SQ_FAILED(r) && !propagate) {
        sq_settop(t, 1);
        return 0;
    }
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

const SQRegFunction kThreadDelegate[] = {
    {"call", thread_call, -1, "v"},
    {"wakeup", thread_wakeup, -1, "v"},
    {"wakeupthrow", thread_wakeupthrow, -2, "v.b"},
    {"getstatus", thread_getstatus, 1, "v"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, "."},
    {"getstackinfos", thread_getstackinfos, 2, "vn"},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void sqbase::installThreadDelegate(HSQUIRRELVM v)
{
    installDelegate(v, kThreadDelegate, {OT_THREAD});
}
