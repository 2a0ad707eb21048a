// Default delegate of integers, floats and bools.

#include "../internal_hooks.h"
#include "base_shared.h"

#include <squirrel.h>

using namespace sqbase;

namespace {

// Converts integers, floats and bools to one another and to one-character strings. The natives
// switch on the receiver's type at stack 1 and push one result; the default branches serve bools,
// since the masks in kNumberDelegate admit nothing else to these conversions. One table is
// installed for all three types.
SQInteger number_tointeger(HSQUIRRELVM v)
{
    switch (sq_gettype(v, 1)) {
    case OT_INTEGER:
        sq_push(v, 1);
        break;
    case OT_FLOAT: {
        SQFloat f = 0;
        sq_getfloat(v, 1, &f);
        // Truncates toward zero, so -2.7 gives -2; NaN and values such as 3e9 give INT32_MIN.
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
    // Only the low byte survives: 321 becomes 65, "A".
    const char c = static_cast<char>(code);
    // The explicit length of 1 is needed because c has no terminator, and it lets code 0 yield a
    // one-character string.
    sq_pushstring(v, &c, 1);
    return 1;
}

const SQRegFunction kNumberDelegate[] = {
    {"tointeger", number_tointeger, 1, "n|b"},
    {"tofloat", number_tofloat, 1, "n|b"},
    {"tostring", obj_tostring, 1, "."},
    {"tochar", number_tochar, 1, "n|b"},
    {"weakref", obj_weakref, 1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void sqbase::installNumberDelegate(HSQUIRRELVM v)
{
    installDelegate(v, kNumberDelegate, {OT_INTEGER, OT_FLOAT, OT_BOOL});
}
