// Helpers shared by the standard library sources.
#pragma once

#include <squirrel.h>

// Registers the {name, function, nparamscheck, typemask} rows (ending with a
// null name) as native closures in the table on top of the stack.
void sqstd_registerfunctions(HSQUIRRELVM v, const SQRegFunction *fns);
