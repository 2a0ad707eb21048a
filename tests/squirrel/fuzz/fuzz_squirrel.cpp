// libFuzzer target: compiles the input as a script and runs it with an
// instruction budget, with the base and io libraries. Built by
// tools/fuzz-squirrel.sh.
//
// Beyond running the script, each input also drives:
// - the compiled-closure round trip: the compiled script is written with
//   sq_writeclosure and read back, and for about half of the inputs one byte
//   of the written form is damaged (or the form cut short) before reading, so
//   the loader sees broken files; what loads is run;
// - the io library inside a scratch folder: file(), loadfile(), dofile() and
//   writeclosuretofile() accept only plain names, taken inside it, so no
//   input reaches files outside it.
// Natives that call back into scripts (sort, map/filter/reduce/apply,
// metamethods, call/acall/pcall) are reached through the scripts themselves;
// the seeds and the dictionary name them.

#include <sqstdlib.h>
#include <squirrel.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Enough for loops of some thousands of iterations, small enough that every
// input finishes quickly: a loop that appends to a string copies it each
// time, so the cost of such inputs grows with the square of the budget.
constexpr SQUnsignedInteger kInstructionBudget = 100000;

void discard(HSQUIRRELVM, const SQChar *, ...) {}

void discardCompileError(HSQUIRRELVM, const SQChar *, const SQChar *, SQInteger, SQInteger) {}

std::string scratchFolder;

// Calls the library function held as free variable 1 with the same
// arguments, once its first argument is a plain name (no folder, not "." or
// "..", not empty), which it turns into a path in the scratch folder. The
// working folder stays as it is: libFuzzer writes there.
SQInteger guardedCall(HSQUIRRELVM v)
{
    const SQInteger nargs = sq_gettop(v) - 1;  // the free variable comes last
    const SQChar *name = nullptr;
    if (nargs < 2 || SQ_FAILED(sq_getstring(v, 2, &name)) || !*name || std::strchr(name, '/') ||
        std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return sq_throwerror(v, "the fuzzer allows plain file names only");
    const std::string path = scratchFolder + "/" + name;
    sq_push(v, nargs + 1);
    for (SQInteger i = 1; i <= nargs; ++i) {
        if (i == 2)
            sq_pushstring(v, path.c_str(), static_cast<SQInteger>(path.size()));
        else
            sq_push(v, i);
    }
    if (SQ_FAILED(sq_call(v, nargs, SQTrue, SQFalse))) {
        sq_getlasterror(v);
        return sq_throwobject(v);
    }
    return 1;
}

void guardFileAccess(HSQUIRRELVM v)
{
    sq_pushroottable(v);
    // The standard streams read nothing and write nowhere: a read from the
    // real stdin would wait forever.
    for (const char *name : {"stdin", "stdout", "stderr"}) {
        sq_pushstring(v, name, -1);
        FILE *fp = std::fopen("/dev/null", name[3] == 'i' ? "rb" : "wb");
        if (!fp || SQ_FAILED(sqstd_createfile(v, fp, SQTrue)))
            std::abort();
        sq_rawset(v, -3);
    }
    for (const char *name : {"file", "loadfile", "dofile", "writeclosuretofile"}) {
        sq_pushstring(v, name, -1);
        sq_pushstring(v, name, -1);
        sq_rawget(v, -3);
        sq_newclosure(v, guardedCall, 1);
        sq_newslot(v, -3, SQFalse);
    }
    sq_poptop(v);
}

// A scratch folder for the io library, made once.
void makeScratchFolder()
{
    if (!scratchFolder.empty())
        return;
    char templ[] = "/tmp/sqfuzz.XXXXXX";
    if (!mkdtemp(templ))
        std::abort();  // never let the io library loose elsewhere
    scratchFolder = templ;
}

struct Buffer {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

SQInteger writeToBuffer(SQUserPointer up, SQUserPointer data, SQInteger size)
{
    auto *b = static_cast<Buffer *>(up);
    const auto *p = static_cast<const uint8_t *>(data);
    b->bytes.insert(b->bytes.end(), p, p + size);
    return size;
}

SQInteger readFromBuffer(SQUserPointer up, SQUserPointer data, SQInteger size)
{
    auto *b = static_cast<Buffer *>(up);
    if (size <= 0)
        return 0;
    if (b->pos >= b->bytes.size())
        return -1;
    const size_t n = std::min(static_cast<size_t>(size), b->bytes.size() - b->pos);
    std::memcpy(data, b->bytes.data() + b->pos, n);
    b->pos += n;
    return static_cast<SQInteger>(n);
}

uint32_t hashOf(const uint8_t *data, size_t size)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

// With the compiled closure on top: replaces it by the one that its written
// form (possibly damaged) loads back as, or leaves it when that is refused.
void roundTrip(HSQUIRRELVM v, uint32_t h)
{
    Buffer buf;
    if (SQ_FAILED(sq_writeclosure(v, writeToBuffer, &buf)) || buf.bytes.empty())
        return;
    if (h & 1) {
        const size_t at = (h >> 1) % buf.bytes.size();
        if (h & 2)
            buf.bytes.resize(at);
        else
            buf.bytes[at] ^= static_cast<uint8_t>((h >> 8) | 1);
    }
    if (SQ_SUCCEEDED(sq_readclosure(v, readFromBuffer, &buf)))
        sq_remove(v, -2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    makeScratchFolder();
    HSQUIRRELVM v = sq_open(1024);
    sq_setprintfunc(v, discard, discard);
    sq_setcompilererrorhandler(v, discardCompileError);
    sq_setinstructionlimit(v, kInstructionBudget);
    sq_pushroottable(v);
    sqstd_register_iolib(v);
    sq_poptop(v);
    guardFileAccess(v);
    if (SQ_SUCCEEDED(sq_compilebuffer(v, reinterpret_cast<const SQChar *>(data),
                                      static_cast<SQInteger>(size), "fuzz", SQTrue))) {
        roundTrip(v, hashOf(data, size));
        sq_pushroottable(v);
        sq_call(v, 1, SQFalse, SQFalse);
    }
    sq_close(v);
    return 0;
}
