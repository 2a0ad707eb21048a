// Internals of the base library, shared by its per-type sources
// (base_*.cpp) and baselib.cpp, which registers them all.
#pragma once

#include <squirrel.h>

#include <initializer_list>
#include <string_view>

namespace sqbase {

// Float to integer as scripts see it: truncates; NaN and out of range give INT32_MIN.
SQInteger floatToInt(SQFloat f);

std::string_view stringAt(HSQUIRRELVM v, SQInteger idx);
// Integer or float argument as an integer.
SQInteger intAt(HSQUIRRELVM v, SQInteger idx);
// Pushes array[i] (array at absolute index arr).
void pushElement(HSQUIRRELVM v, SQInteger arr, SQInteger i);
// The same, but a weak reference held there is pushed as it is.
void pushRawElement(HSQUIRRELVM v, SQInteger arr, SQInteger i);
// array[i] = value on top of the stack (popped).
void setElementFromTop(HSQUIRRELVM v, SQInteger arr, SQInteger i);
// Equality as the == operator sees it for scalars; identity for the rest.
bool valuesEqual(HSQUIRRELVM v, SQInteger a, SQInteger b);

// Return values of natives that end with one API call: the value the call
// pushed (1) or nothing (0), or the call's error.
SQInteger pushedResult(SQRESULT r);
SQInteger noResult(SQRESULT r);
// Raises the VM's last error again in v (after a failed call on v itself).
SQInteger rethrowLastError(HSQUIRRELVM v);

// Resolves slice(start, [end]) arguments at stack 2 and 3 against a length;
// false after raising the error.
bool sliceRange(HSQUIRRELVM v, SQInteger len, SQInteger *start, SQInteger *end);

// Pushes the stack-info table of call level `level` of thread `t`, or null.
void pushStackInfos(HSQUIRRELVM v, HSQUIRRELVM t, SQInteger level);

// Delegate methods several types share.
SQInteger obj_weakref(HSQUIRRELVM v);
SQInteger obj_tostring(HSQUIRRELVM v);
SQInteger obj_len(HSQUIRRELVM v);
SQInteger obj_clear(HSQUIRRELVM v);
SQInteger obj_rawget(HSQUIRRELVM v);
SQInteger obj_rawset(HSQUIRRELVM v);
SQInteger obj_rawin(HSQUIRRELVM v);

// Builds a table of the functions and installs it as the default delegate of each type.
void installDelegate(HSQUIRRELVM v, const SQRegFunction *fns,
                     std::initializer_list<SQObjectType> types);

// One per source file: installs that file's default delegates.
void installNumberDelegate(HSQUIRRELVM v);
void installStringDelegate(HSQUIRRELVM v);
void installTableDelegate(HSQUIRRELVM v);
void installArrayDelegate(HSQUIRRELVM v);
void installFunctionDelegates(HSQUIRRELVM v);
void installThreadDelegate(HSQUIRRELVM v);
void installClassDelegates(HSQUIRRELVM v);

}  // namespace sqbase
