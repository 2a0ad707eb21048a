// Default delegate of tables.

#include "../internal_hooks.h"
#include "base_shared.h"

#include <squirrel.h>


using namespace sqbase;

namespace {

// Lets scripts delete keys, swap delegates and reach the shared object methods on tables. Each
// native reads the table at stack slot 1 and its argument at slot 2, and returns 1 with its result
// on top. kTableDelegate binds them to names, and installTableDelegate attaches that list to the
// table type.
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
    // sq_setdelegate popped the delegate, so the table is pushed as the result, which allows
    // chaining.
    sq_push(v, 1);
    return 1;
}

SQInteger table_getdelegate(HSQUIRRELVM v)
{
    return pushedResult(sq_getdelegate(v, 1));
}

const SQRegFunction kTableDelegate[] = {
    {"len", obj_len, 1, "t"},
    {"rawget", obj_rawget, 2, "t"},
    {"rawset", obj_rawset, 3, "t"},
    {"rawdelete", table_rawdelete, 2, "t"},
    {"rawin", obj_rawin, 2, "t"},
    {"weakref", obj_weakref, 1, nullptr},
    {"tostring", obj_tostring, 1, "."},
    {"clear", obj_clear, 1, "."},
    {"setdelegate", table_setdelegate, 2, ".o|t"},
    {"getdelegate", table_getdelegate, 1, "."},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void sqbase::installTableDelegate(HSQUIRRELVM v)
{
    installDelegate(v, kTableDelegate, {OT_TABLE});
}
