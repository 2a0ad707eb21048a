// Functions shared between the engine core and its standard library that the
// public API does not offer. Not part of the public interface.
#pragma once

#include "include/squirrel.h"

// Implemented in std/baselib.cpp: registers the base library's global
// functions in the root table and the default delegate of every type.
void sqstd_register_baselib_internal(HSQUIRRELVM v);

// Pops a table and makes it the default delegate of every value of type t
// (OT_INTEGER, OT_FLOAT and OT_BOOL share the number delegate; OT_CLOSURE and
// OT_NATIVECLOSURE share the function delegate).
SQRESULT sq_setdefaultdelegate(HSQUIRRELVM v, SQObjectType t);

// Pushes the closure running at call level 'level' (0 = the running native,
// 1 = its caller); SQ_ERROR when there is no such level.
SQRESULT sq_pushstackclosure(HSQUIRRELVM v, SQInteger level);

// Three-way comparison like `a <=> b` (with _cmp). On failure sets the VM
// error and returns SQ_ERROR.
SQRESULT sq_compare(HSQUIRRELVM v, SQInteger idx1, SQInteger idx2, SQInteger *result);

// Pushes the table that closure.getinfos() returns for the closure or native
// closure at idx.
SQRESULT sq_pushclosureinfos(HSQUIRRELVM v, SQInteger idx);

// "suspended" / "running" / "dead"; nullptr when idx is not a generator.
const SQChar *sq_getgeneratorstate(HSQUIRRELVM v, SQInteger idx);

// Name of a type as typeof reports it ("integer", "function", ...).
const SQChar *sq_typename(SQObjectType t);

// For natives that call back into scripts once per element (sort, map,
// filter, ...): calls the function at stack index fn with 'this' = the value
// at stack index self and nargs (at most 4) arguments, as pushing them all
// and sq_call(v, nargs + 1, SQTrue, SQFalse) would, with the checks of a
// call made once. fn and self stay on the stack meanwhile. A script
// function's frame is laid out above the stack top for the object's
// lifetime: until it is destroyed the native pushes and pops only above the
// top it found after construction. The result is pushed, or with `result`
// stored there instead: then nothing holds it, so store it before anything
// else can allocate.
class SQRepeatedCall {
public:
    SQRepeatedCall(HSQUIRRELVM v, SQInteger fn, SQInteger self, SQInteger nargs);
    ~SQRepeatedCall();
    SQRepeatedCall(const SQRepeatedCall &) = delete;
    SQRepeatedCall &operator=(const SQRepeatedCall &) = delete;
    SQRESULT operator()(const HSQOBJECT *args, HSQOBJECT *result);

private:
    HSQUIRRELVM v_;
    HSQOBJECT fn_;
    HSQOBJECT self_;
    SQInteger nargs_;
    SQInteger frame_; // stack index of the laid-out frame; -1 for the general way
};

// Element i of the array at stack index arr, without pushing it (the array
// holds it); SQ_ERROR when out of range or not an array. A weak reference
// held there is followed unless raw.
SQRESULT sq_arraygetat(HSQUIRRELVM v, SQInteger arr, SQInteger i, HSQOBJECT *out, bool raw = false);
// Sets element i of the array at stack index arr.
SQRESULT sq_arraysetat(HSQUIRRELVM v, SQInteger arr, SQInteger i, const HSQOBJECT *val);
// For loops over every element, arrays given as objects (from
// sq_getstackobj, and kept on the stack meanwhile) instead of stack indices;
// objects that are no arrays are ignored (null, SQ_ERROR).
// For callbacks over an array they may shrink: element i of arr, also stored
// as element 0 of held (which keeps it alive); where element i is gone,
// element 0 of held.
HSQOBJECT sq_objarraygetheld(const HSQOBJECT &arr, SQInteger i, const HSQOBJECT &held);
// Sets element i of arr.
SQRESULT sq_objarraysetat(const HSQOBJECT &arr, SQInteger i, const HSQOBJECT &val);
// Appends val to arr.
SQRESULT sq_objarrayappend(HSQUIRRELVM v, const HSQOBJECT &arr, const HSQOBJECT &val);
// Room for n items in the array at stack index idx, its size unchanged: a
// result whose length is known is built by appending without regrowing, and
// a large one costs memory only as it is filled.
SQRESULT sq_arrayreserve(HSQUIRRELVM v, SQInteger idx, SQInteger n);

// sq_compare of two values held elsewhere (both must stay referenced).
SQRESULT sq_compareobjects(HSQUIRRELVM v, const HSQOBJECT *a, const HSQOBJECT *b, SQInteger *result);
