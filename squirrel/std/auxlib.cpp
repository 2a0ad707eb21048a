// Default error handlers: a runtime error prints the error, the call stack
// and the locals of the innermost frames through the VM's error function; a
// compile error prints where it happened.

#include <sqstdlib.h>

namespace {

// Frames whose locals are listed, counted from the innermost.
constexpr SQInteger kLocalsLevels = 10;

// Prints the value on top of the stack as one line labelled with name, and leaves it there for the
// caller to pop. Numbers are cast to int and double because the variadic print function must
// receive exactly the types its format names.
void printLocal(HSQUIRRELVM v, SQPRINTFUNCTION pf, const SQChar *name)
{
    switch (sq_gettype(v, -1)) {
    case OT_NULL: pf(v, "[%s] NULL\n", name); break;
    case OT_INTEGER: {
        SQInteger i = 0;
        sq_getinteger(v, -1, &i);
        pf(v, "[%s] %d\n", name, static_cast<int>(i));
        break;
    }
    case OT_FLOAT: {
        SQFloat f = 0;
        sq_getfloat(v, -1, &f);
        pf(v, "[%s] %.14g\n", name, static_cast<double>(f));
        break;
    }
    case OT_USERPOINTER: pf(v, "[%s] USERPOINTER\n", name); break;
    case OT_STRING: {
        const SQChar *s = nullptr;
        sq_getstring(v, -1, &s);
        pf(v, "[%s] \"%s\"\n", name, s);
        break;
    }
    case OT_TABLE: pf(v, "[%s] TABLE\n", name); break;
    case OT_ARRAY: pf(v, "[%s] ARRAY\n", name); break;
    case OT_CLOSURE: pf(v, "[%s] CLOSURE\n", name); break;
    case OT_NATIVECLOSURE: pf(v, "[%s] NATIVECLOSURE\n", name); break;
    case OT_GENERATOR: pf(v, "[%s] GENERATOR\n", name); break;
    case OT_USERDATA: pf(v, "[%s] USERDATA\n", name); break;
    case OT_THREAD: pf(v, "[%s] THREAD\n", name); break;
    case OT_CLASS: pf(v, "[%s] CLASS\n", name); break;
    case OT_INSTANCE: pf(v, "[%s] INSTANCE\n", name); break;
    case OT_WEAKREF: pf(v, "[%s] WEAKREF\n", name); break;
    case OT_BOOL: {
        SQBool b = SQFalse;
        sq_getbool(v, -1, &b);
        pf(v, "[%s] %s\n", name, b ? "true" : "false");
        break;
    }
    default: break;
    }
}

// Called by the VM with the error value as argument: slot 1 is 'this', slot 2 the error.
// sq_getstring fails for anything but a string, so a thrown table, for instance, is reported as
// unknown. Returning 0 means no result value.
SQInteger runtimeErrorHandler(HSQUIRRELVM v)
{
    SQPRINTFUNCTION pf = sq_geterrorfunc(v);
    if (!pf)
        return 0;
    const SQChar *message = nullptr;
    if (sq_gettop(v) >= 2 && SQ_SUCCEEDED(sq_getstring(v, 2, &message)))
        pf(v, "\nAN ERROR HAS OCCURED [%s]\n", message);
    else
        pf(v, "\nAN ERROR HAS OCCURED [unknown]\n");
    sqstd_printcallstack(v);
    return 0;
}

void compilerErrorHandler(HSQUIRRELVM v, const SQChar *desc, const SQChar *source, SQInteger line,
                          SQInteger column)
{
    // Without an error function the message is dropped. Null texts get substitutes, since "%s"
    // must not receive a null pointer.
    if (SQPRINTFUNCTION pf = sq_geterrorfunc(v))
        pf(v, "%s line = (%d) column = (%d) : error %s\n", source ? source : "unknown",
           static_cast<int>(line), static_cast<int>(column), desc ? desc : "");
}

}  // namespace

void sqstd_printcallstack(HSQUIRRELVM v)
{
    SQPRINTFUNCTION pf = sq_geterrorfunc(v);
    if (!pf)
        return;
    // Level 0 is the native running this function (the error handler).
    pf(v, "\nCALLSTACK\n");
    SQStackInfos si{};
    // Stops at the first level that has no frame, just past the outermost call.
    for (SQInteger level = 1; SQ_SUCCEEDED(sq_stackinfos(v, level, &si)); ++level) {
        pf(v, "*FUNCTION [%s()] %s line [%d]\n", si.funcname ? si.funcname : "unknown",
           si.source ? si.source : "unknown", static_cast<int>(si.line));
    }
    pf(v, "\nLOCALS\n");
    // A level without locals ends only the inner loop, so frames further out are still listed.
    for (SQInteger level = 0; level < kLocalsLevels; ++level) {
        for (SQUnsignedInteger seq = 0;; ++seq) {
            // On success the local's value is pushed along with the name returned; a null name
            // pushes nothing. Hence exactly one pop per printed local, which keeps the stack
            // level.
            const SQChar *name = sq_getlocal(v, static_cast<SQUnsignedInteger>(level), seq);
            if (!name)
                break;
            printLocal(v, pf, name);
            sq_poptop(v);
        }
    }
}

// The compile handler is a plain C++ callback, while the runtime one must be a closure:
// sq_newclosure pushes it and sq_seterrorhandler pops it again, leaving the stack as it was.
void sqstd_seterrorhandlers(HSQUIRRELVM v)
{
    sq_setcompilererrorhandler(v, compilerErrorHandler);
    sq_newclosure(v, runtimeErrorHandler, 0);
    sq_seterrorhandler(v);
}
