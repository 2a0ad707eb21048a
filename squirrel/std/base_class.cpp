// Default delegates of classes, instances and weak references.

#include "../internal_hooks.h"
#include "base_shared.h"

#include <squirrel.h>


using namespace sqbase;

namespace {

// Gives scripts the built-in methods of classes, instances and weak references. The natives find
// their receiver at stack 1 and arguments from 2 up, push copies where an API call takes its
// operands from the top, and turn that call's status into a result count or SQ_ERROR.
// installClassDelegates registers the three tables, whose parameter counts and type masks are
// checked before a native runs.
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

// raw selects the API call that bypasses the class's _newmember metamethod; argument handling is
// the same for both.
SQInteger addMember(HSQUIRRELVM v, bool raw)
{
    // Taken before anything is pushed, so it counts the receiver plus the arguments:
    // newmember("x", 1) gives 3, so null stands in for the attributes and nothing is returned,
    // while a fourth value is both used and returned.
    const SQInteger top = sq_gettop(v);
    if (top > 5)  // more than key, value, attributes and static
        return sq_throwerror(v, "new member only works with classes");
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
    if (SQ_FAILED(r))
        return SQ_ERROR;
    if (top < 4)
        return 0;
    sq_push(v, 4);  // attributes given: they are the result
    return 1;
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
    // A reference whose target has been destroyed yields null, not an error.
    return pushedResult(sq_getweakrefval(v, 1));
}

// A negative count is a minimum that includes the receiver: -3 demands a key and a value, and
// addMember enforces the upper limit.
const SQRegFunction kClassDelegate[] = {
    {"getattributes", class_getattributes, 2, "y."},
    {"setattributes", class_setattributes, 3, "y.."},
    {"rawin", obj_rawin, 2, "y"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, "."},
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
    {"tostring", obj_tostring, 1, "."},
    {"rawget", obj_rawget, 2, "x"},
    {"rawset", obj_rawset, 3, "x"},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kWeakrefDelegate[] = {
    {"ref", weakref_ref, 1, "w"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, "."},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void sqbase::installClassDelegates(HSQUIRRELVM v)
{
    installDelegate(v, kClassDelegate, {OT_CLASS});
    installDelegate(v, kInstanceDelegate, {OT_INSTANCE});
    installDelegate(v, kWeakrefDelegate, {OT_WEAKREF});
}
