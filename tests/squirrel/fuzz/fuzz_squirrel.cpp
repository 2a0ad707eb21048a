// libFuzzer target: compiles the input as a script and runs it with an
// instruction budget. Only the base library is registered, so an input cannot
// touch the file system. Built by tools/fuzz-squirrel.sh.

#include <squirrel.h>

#include <cstddef>
#include <cstdint>

namespace {

// Enough for loops of some thousands of iterations, small enough that every
// input finishes quickly: a loop that appends to a string copies it each
// time, so the cost of such inputs grows with the square of the budget.
constexpr SQUnsignedInteger kInstructionBudget = 100000;

void discard(HSQUIRRELVM, const SQChar *, ...) {}

void discardCompileError(HSQUIRRELVM, const SQChar *, const SQChar *, SQInteger, SQInteger) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HSQUIRRELVM v = sq_open(1024);
    sq_setprintfunc(v, discard, discard);
    sq_setcompilererrorhandler(v, discardCompileError);
    sq_setinstructionlimit(v, kInstructionBudget);
    sq_pushroottable(v);
    if (SQ_SUCCEEDED(sq_compilebuffer(v, reinterpret_cast<const SQChar *>(data),
                                      static_cast<SQInteger>(size), "fuzz", SQTrue))) {
        sq_pushroottable(v);
        sq_call(v, 1, SQFalse, SQFalse);
    }
    sq_close(v);
    return 0;
}
