// Input/output library: the `stream` class and its `file` subclass over C
// stdio streams, the stdin/stdout/stderr objects, and loading scripts from
// files (source text or serialized closures).

#include "stdcommon.h"

#include <sqstdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <vector>
#ifdef _WIN32
#include <filesystem>
#include <stdexcept>
#endif

namespace {

// Paths are UTF-8. Windows' fopen reads them in the local code page and
// cannot open a name outside it, so there they go to the wide-character
// call; a path that is no UTF-8 is still tried as the local code page.
FILE *openPath(const char *path, const char *mode)
{
#ifdef _WIN32
    try {
        const std::wstring wideMode(mode, mode + std::strlen(mode));
        return _wfopen(std::filesystem::u8path(path).c_str(), wideMode.c_str());
    } catch (const std::exception &) {
    }
#endif
    return std::fopen(path, mode);
}

// Unique addresses used as the type tags of stream and file instances.
const int kStreamTypeTag = 0;
// Both tags hold 0 because only their addresses are compared, so they must remain two distinct
// objects.
const int kFileTypeTag = 0;
// Registry key under which sqstd_register_iolib stores the file class and sqstd_createfile finds
// it again.
const char kFileClassKey[] = "std_file_class";

// Heap object behind each file instance, held as its user pointer. A null fp means closed; owns
// says whether this handle may close the FILE.
struct FileHandle {
    FILE *fp = nullptr;
    bool owns = false;
};

// Runs when the instance is freed. file_close nulls fp, so a file the script already closed is not
// closed twice, and a stream that is not owned stays open.
SQInteger releaseFile(SQUserPointer p, SQInteger)
{
    auto *h = static_cast<FileHandle *>(p);
    if (h->fp && h->owns)
        std::fclose(h->fp);
    delete h;
    return 1;
}

// The open handle of the stream instance at stack 1; raises when there is
// none (a closed file, or a bare stream()).
FileHandle *openHandle(HSQUIRRELVM v)
{
    SQUserPointer up = nullptr;
    // The tag is looked up through the base classes, so a file instance also passes as a stream.
    // On failure the error is already raised and callers just return SQ_ERROR.
    if (SQ_FAILED(sq_getinstanceup(v, 1, &up, const_cast<int *>(&kStreamTypeTag)))) {
        sq_throwerror(v, "invalid type tag");
        return nullptr;
    }
    auto *h = static_cast<FileHandle *>(up);
    if (!h || !h->fp) {
        sq_throwerror(v, "the stream is invalid");
        return nullptr;
    }
    return h;
}

// Floats are cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
SQInteger numberArg(HSQUIRRELVM v, SQInteger idx)
{
    if (sq_gettype(v, idx) == OT_FLOAT) {
        SQFloat f = 0;
        sq_getfloat(v, idx, &f);
        return static_cast<SQInteger>(f);
    }
    SQInteger i = 0;
    sq_getinteger(v, idx, &i);
    return i;
}

// file(path, mode) or, from sqstd_createfile, file(FILE* as userpointer, owns)
SQInteger file_constructor(HSQUIRRELVM v)
{
    auto *h = new FileHandle();
    if (sq_gettype(v, 2) == OT_STRING) {
        const SQChar *path = nullptr;
        const SQChar *mode = nullptr;
        sq_getstring(v, 2, &path);
        if (SQ_FAILED(sq_getstring(v, 3, &mode))) {
            delete h;
            return sq_throwerror(v, "wrong parameter");
        }
        h->fp = openPath(path, mode);
        h->owns = true;
        if (!h->fp) {
            delete h;
            return sq_throwerror(v, "cannot open file");
        }
    } else if (sq_gettype(v, 2) == OT_USERPOINTER) {
        SQUserPointer p = nullptr;
        sq_getuserpointer(v, 2, &p);
        SQBool owns = SQFalse;
        sq_tobool(v, 3, &owns);
        h->fp = static_cast<FILE *>(p);
        h->owns = owns != SQFalse;
    } else {
        delete h;
        return sq_throwerror(v, "wrong parameter");
    }
    if (SQ_FAILED(sq_setinstanceup(v, 1, h))) {
        if (h->owns)
            std::fclose(h->fp);
        delete h;
        return sq_throwerror(v, "cannot create file object");
    }
    sq_setreleasehook(v, 1, releaseFile);
    return 0;
}

SQInteger file_typeof(HSQUIRRELVM v)
{
    sq_pushstring(v, "file", -1);
    return 1;
}

SQInteger file_close(HSQUIRRELVM v)
{
    SQUserPointer up = nullptr;
    // Asks for the file tag, not the stream tag, so an instance of the bare stream class is
    // refused.
    if (SQ_FAILED(sq_getinstanceup(v, 1, &up, const_cast<int *>(&kFileTypeTag))))
        return sq_throwerror(v, "invalid type tag");
    auto *h = static_cast<FileHandle *>(up);
    // Closing a closed file does nothing; nor does closing a stream the file
    // does not own (stdin, stdout, stderr): it stays usable.
    if (!h || !h->fp || !h->owns)
        return 0;
    std::fclose(h->fp);
    // Marks the handle closed: openHandle then raises for later calls, and releaseFile only
    // deletes the handle.
    h->fp = nullptr;
    return 0;
}

// Scripts count positions in SQInteger: a position past that range cannot be
// told (-1, as a failed tell), and a folder opened as a file, whose end the
// kernel reports as unbounded, ends at the largest position a script can hold.
constexpr long kMaxPosition = std::numeric_limits<SQInteger>::max();

bool isFolder(FILE *fp)
{
    struct stat st;
    // If fstat fails, the stream is treated as an ordinary file.
    return fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode);
}

// Where SQInteger has 32 bits and long has 64, position 3000000000 exceeds 2147483647 and becomes
// -1. A -1 from a failed ftell passes through unchanged.
long toldPosition(long pos)
{
    return pos > kMaxPosition ? -1 : pos;
}

// Measures by seeking to the end and then back, so the caller's position is kept. On a pipe ftell
// fails and the result is -1.
long streamEnd(FILE *fp)
{
    if (isFolder(fp))
        return kMaxPosition;
    const long pos = std::ftell(fp);
    std::fseek(fp, 0, SEEK_END);
    const long len = std::ftell(fp);
    std::fseek(fp, pos, SEEK_SET);
    return len;
}

bool seekStream(FILE *fp, long offset, int origin)
{
    if (!isFolder(fp))
        return std::fseek(fp, offset, origin) == 0;
    // For a folder the target is computed here, since its end is kMaxPosition by convention and
    // not what the kernel reports. With a maximum of 2147483647, offset -7 from the end gives
    // 2147483640.
    const long base = origin == SEEK_END ? kMaxPosition : origin == SEEK_CUR ? std::ftell(fp) : 0;
    const long target = base + offset;
    // A negative base means ftell failed. Targets before the start or beyond what a script can
    // hold are refused without moving.
    return base >= 0 && target >= 0 && target <= kMaxPosition &&
           std::fseek(fp, target, SEEK_SET) == 0;
}

SQInteger file_eos(HSQUIRRELVM v)
{
    FileHandle *h = openHandle(v);
    if (!h)
        return SQ_ERROR;
    // End of stream means the position is exactly at the end, not that a read
    // failed; a position past the end (after a seek) is not the end.
    if (std::ftell(h->fp) == streamEnd(h->fp)) {
        sq_pushinteger(v, 1);
        return 1;
    }
    // Returning 0 values gives the script null, which is how "not at the end" reads; the true case
    // is the integer 1.
    return 0;
}

SQInteger file_flush(HSQUIRRELVM v)
{
    FileHandle *h = openHandle(v);
    if (!h)
        return SQ_ERROR;
    // A failed flush is reported as null and raises nothing.
    if (std::fflush(h->fp) != 0)
        return 0;
    sq_pushinteger(v, 1);
    return 1;
}

SQInteger file_len(HSQUIRRELVM v)
{
    FileHandle *h = openHandle(v);
    if (!h)
        return SQ_ERROR;
    sq_pushinteger(v, static_cast<SQInteger>(toldPosition(streamEnd(h->fp))));
    return 1;
}

SQInteger file_tell(HSQUIRRELVM v)
{
    FileHandle *h = openHandle(v);
    if (!h)
        return SQ_ERROR;
    sq_pushinteger(v, static_cast<SQInteger>(toldPosition(std::ftell(h->fp))));
    return 1;
}

SQInteger file_seek(HSQUIRRELVM v)
{
    FileHandle *h = openHandle(v);
    if (!h)
        return SQ_ERROR;
    const SQInteger offset = numberArg(v, 2);
    // Without a third argument the offset counts from the start.
    int origin = SEEK_SET;
    if (sq_gettop(v) >= 3) {
        // The origin arrives as a character code, since a Squirrel literal such as 'e' is an
        // integer.
        switch (numberArg(v, 3)) {
        case 'b': origin = SEEK_SET; break;
        case 'c': origin = SEEK_CUR; break;
        case 'e': origin = SEEK_END; break;
        default: return sq_throwerror(v, "invalid origin");
        }
    }
    // 0, or -1 when the position is refused (before the start, a pipe)
    sq_pushinteger(v, seekStream(h->fp, offset, origin) ? 0 : -1);
    return 1;
}

// A short read counts as failure, but the bytes it did read are consumed.
bool readExact(FILE *fp, void *dst, size_t n)
{
    return std::fread(dst, 1, n, fp) == n;
}

// Works in two passes over the format: the first picks the size and rejects unknown formats before
// any byte is consumed, the second decodes the bytes in the host's byte order.
SQInteger file_readn(HSQUIRRELVM v)
{
    FileHandle *h = openHandle(v);
    if (!h)
        return SQ_ERROR;
    const SQInteger format = numberArg(v, 2);
    size_t size = 0;
    switch (format) {
    case 'l': case 'i': case 'f': size = 4; break;
    case 's': case 'w': size = 2; break;
    case 'c': case 'b': size = 1; break;
    case 'd': size = 8; break;
    default: return sq_throwerror(v, "invalid format");
    }
    // Eight bytes hold the largest format, 'd'.
    unsigned char buf[8];
    if (!readExact(h->fp, buf, size))
        return sq_throwerror(v, "io error");
    switch (format) {
    case 'l':
    case 'i': {
        int32_t x;
        std::memcpy(&x, buf, 4);
        sq_pushinteger(v, x);
        break;
    }
    // Signedness is the only difference from 'w': bytes FF FF read as -1 here and as 65535 there.
    case 's': {
        int16_t x;
        std::memcpy(&x, buf, 2);
        sq_pushinteger(v, x);
        break;
    }
    case 'w': {
        uint16_t x;
        std::memcpy(&x, buf, 2);
        sq_pushinteger(v, x);
        break;
    }
    case 'c':
        // Byte FF gives -1 for 'c' and 255 for 'b'.
        sq_pushinteger(v, static_cast<signed char>(buf[0]));
        break;
    case 'b':
        sq_pushinteger(v, buf[0]);
        break;
    case 'f': {
        float x;
        std::memcpy(&x, buf, 4);
        sq_pushfloat(v, x);
        break;
    }
    // Only 'd' reaches this branch, as the first switch has refused everything else.
    default: {
        double x;
        std::memcpy(&x, buf, 8);
        sq_pushfloat(v, static_cast<SQFloat>(x));
        break;
    }
    }
    return 1;
}

// The value is argument 2 and the format argument 3. Bytes are built in buf first, so an unknown
// format raises before anything is written.
SQInteger file_writen(HSQUIRRELVM v)
{
    FileHandle *h = openHandle(v);
    if (!h)
        return SQ_ERROR;
    const SQInteger format = numberArg(v, 3);
    SQFloat f = 0;
    // The value is fetched both as float and as integer, because the format decides below which
    // one is used.
    sq_getfloat(v, 2, &f);
    const SQInteger i = numberArg(v, 2);
    unsigned char buf[8];
    size_t size = 0;
    switch (format) {
    case 'l':
    case 'i': {
        const int32_t x = i;
        // The assignment inside the call sets size for the fwrite below and passes the same 4 as
        // the copy length.
        std::memcpy(buf, &x, size = 4);
        break;
    }
    case 's':
    case 'w': {
        // One case serves both signs, since only the low 16 bits are stored: -1 and 65535 both
        // write FF FF.
        const uint16_t x = static_cast<uint16_t>(i);
        std::memcpy(buf, &x, size = 2);
        break;
    }
    case 'c':
    case 'b':
        buf[0] = static_cast<unsigned char>(i);
        size = 1;
        break;
    case 'f':
        std::memcpy(buf, &f, size = 4);
        break;
    case 'd': {
        const double x = f;
        std::memcpy(buf, &x, size = 8);
        break;
    }
    default:
        return sq_throwerror(v, "invalid format");
    }
    if (std::fwrite(buf, 1, size, h->fp) != size)
        return sq_throwerror(v, "io error");
    return 0;
}

// Blobs need the blob library, which this host does not register; what can
// be answered without one is answered as with it.
SQInteger file_readblob(HSQUIRRELVM v)
{
    FileHandle *h = openHandle(v);
    if (!h)
        return SQ_ERROR;
    // Probes for one byte to tell an exhausted stream from one with data; a count of zero or less
    // is treated as no data.
    const int c = numberArg(v, 2) > 0 ? std::fgetc(h->fp) : EOF;
    if (c == EOF)
        return sq_throwerror(v, "no data left to read");
    // Puts the probed byte back, so the failed call consumes nothing.
    std::ungetc(c, h->fp);
    return sq_throwerror(v, "the blob library is not available");
}

SQInteger file_writeblob(HSQUIRRELVM v)
{
    return sq_throwerror(v, "the blob library is not available");
}

// In the masks x is an instance and n a number, the first letter standing for this. The file class
// gets these methods by inheritance.
const SQRegFunction kStreamMethods[] = {
    {"eos", file_eos, 1, "x"},
    {"flush", file_flush, 1, "x"},
    {"len", file_len, 1, "x"},
    {"tell", file_tell, 1, "x"},
    {"seek", file_seek, -2, "xnn"},
    {"readn", file_readn, 2, "xn"},
    {"writen", file_writen, 3, "xnn"},
    {"readblob", file_readblob, 2, "xn"},
    {"writeblob", file_writeblob, 2, "xx"},
    {nullptr, nullptr, 0, nullptr},
};

const SQRegFunction kFileMethods[] = {
    {"constructor", file_constructor, 3, "x"},
    {"_typeof", file_typeof, 1, "x"},
    {"close", file_close, 1, "x"},
    {nullptr, nullptr, 0, nullptr},
};

// ---------------------------------------------------------------------------
// Script loading

SQInteger writeToFile(SQUserPointer fp, SQUserPointer data, SQInteger size)
{
    // The count goes back as it is, so a short write shows as a number below size.
    return static_cast<SQInteger>(std::fwrite(data, 1, static_cast<size_t>(size), static_cast<FILE *>(fp)));
}

SQInteger readFromFile(SQUserPointer fp, SQUserPointer data, SQInteger size)
{
    if (size <= 0)
        return 0;  // empty strings in the stream ask for nothing
    const size_t n = std::fread(data, 1, static_cast<size_t>(size), static_cast<FILE *>(fp));
    // End of file and read errors become -1, which keeps them apart from the 0 of an empty
    // request.
    return n == 0 ? -1 : static_cast<SQInteger>(n);
}

// Re-raises the error set by a failed library call inside a native.
SQInteger raiseLast(HSQUIRRELVM v)
{
    sq_getlasterror(v);
    return sq_throwobject(v);
}

SQInteger io_loadfile(HSQUIRRELVM v)
{
    const SQChar *path = nullptr;
    // The ".sb" mask in kIoGlobals has already ensured a string, so the result needs no check.
    sq_getstring(v, 2, &path);
    SQBool printerror = SQFalse;
    if (sq_gettop(v) >= 3)
        sq_tobool(v, 3, &printerror);
    if (SQ_FAILED(sqstd_loadfile(v, path, printerror)))
        return raiseLast(v);
    return 1;
}

SQInteger io_dofile(HSQUIRRELVM v)
{
    const SQChar *path = nullptr;
    sq_getstring(v, 2, &path);
    SQBool printerror = SQFalse;
    if (sq_gettop(v) >= 3)
        sq_tobool(v, 3, &printerror);
    // sqstd_dofile takes the this for the script from the top of the stack.
    sq_push(v, 1);  // the caller's this
    if (SQ_FAILED(sqstd_dofile(v, path, SQTrue, printerror)))
        return raiseLast(v);
    return 1;
}

SQInteger io_writeclosuretofile(HSQUIRRELVM v)
{
    const SQChar *path = nullptr;
    sq_getstring(v, 2, &path);
    // sq_writeclosure serializes the value on top, so the closure is copied there first.
    sq_push(v, 3);
    if (SQ_FAILED(sqstd_writeclosuretofile(v, path)))
        return raiseLast(v);
    sq_push(v, 3);  // the closure written
    return 1;
}

const SQRegFunction kIoGlobals[] = {
    {"loadfile", io_loadfile, -2, ".sb"},
    {"dofile", io_dofile, -2, ".sb"},
    {"writeclosuretofile", io_writeclosuretofile, 3, ".sc"},
    {nullptr, nullptr, 0, nullptr},
};

// Consumes the value on top. Unlike a relative index, table must be absolute, as the name and the
// copy are pushed before the slot is made.
void setSlot(HSQUIRRELVM v, SQInteger table, const char *name)
{
    // value on top of the stack
    sq_pushstring(v, name, -1);
    sq_push(v, -2);
    sq_newslot(v, table, SQFalse);
    sq_poptop(v);
}

}  // namespace

// Builds the object by calling the stored class, which runs file_constructor with a user pointer.
// Success leaves just the instance on the stack; the failure paths restore the old top.
SQRESULT sqstd_createfile(HSQUIRRELVM v, SQFILE file, SQBool owns)
{
    const SQInteger top = sq_gettop(v);
    sq_pushregistrytable(v);
    sq_pushstring(v, kFileClassKey, -1);
    if (SQ_FAILED(sq_rawget(v, -2))) {
        sq_settop(v, top);
        return sq_throwerror(v, "the io library is not registered");
    }
    sq_remove(v, -2);  // registry
    // The three call parameters are this, the FILE pointer and the owns flag; the root table only
    // fills the place of this.
    sq_pushroottable(v);
    sq_pushuserpointer(v, file);
    sq_pushbool(v, owns);
    if (SQ_FAILED(sq_call(v, 3, SQTrue, SQFalse))) {
        sq_settop(v, top);
        return SQ_ERROR;
    }
    sq_remove(v, -2);  // class
    return SQ_OK;
}

// The handle keeps ownership of the FILE it gives out. For a file that was closed the call
// succeeds and stores null.
SQRESULT sqstd_getfile(HSQUIRRELVM v, SQInteger idx, SQFILE *file)
{
    SQUserPointer up = nullptr;
    if (SQ_FAILED(sq_getinstanceup(v, idx, &up, const_cast<int *>(&kFileTypeTag))) || !up)
        return sq_throwerror(v, "not a file");
    *file = static_cast<FileHandle *>(up)->fp;
    return SQ_OK;
}

SQRESULT sqstd_loadfile(HSQUIRRELVM v, const SQChar *filename, SQBool printerror)
{
    FILE *fp = openPath(filename, "rb");
    if (!fp)
        return sq_throwerror(v, "cannot open the file");
    unsigned char tag[2] = {0, 0};
    const size_t got = std::fread(tag, 1, 2, fp);
    if (got == 2 && (tag[0] | (tag[1] << 8)) == SQ_BYTECODE_STREAM_TAG) {
        std::rewind(fp);
        const SQRESULT r = sq_readclosure(v, readFromFile, fp);
        std::fclose(fp);
        return r;
    }
    std::rewind(fp);
    std::vector<char> text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, fp)) > 0)
        text.insert(text.end(), chunk, chunk + n);
    std::fclose(fp);
    size_t start = 0;
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        start = 3;  // UTF-8 byte order mark
    text.push_back('\0');  // never hand the compiler a null pointer for an empty file
    return sq_compilebuffer(v, text.data() + start, static_cast<SQInteger>(text.size() - 1 - start),
                            filename, printerror);
}

// Expects this on top and leaves it there, with the result above it when retval is set. Trace:
// [this] becomes [this, closure], then [this, closure, this] for the call.
SQRESULT sqstd_dofile(HSQUIRRELVM v, const SQChar *filename, SQBool retval, SQBool printerror)
{
    if (SQ_FAILED(sqstd_loadfile(v, filename, printerror)))
        return SQ_ERROR;
    sq_push(v, -2);  // this
    if (SQ_FAILED(sq_call(v, 1, retval, SQTrue))) {
        // The failed call popped its parameter but not the closure, which is dropped here.
        sq_poptop(v);
        return SQ_ERROR;
    }
    // The closure lies under the result at -2, or on top at -1 when no result was asked for.
    sq_remove(v, retval ? -2 : -1);  // the closure
    return SQ_OK;
}

SQRESULT sqstd_writeclosuretofile(HSQUIRRELVM v, const SQChar *filename)
{
    FILE *fp = openPath(filename, "wb");
    if (!fp)
        return sq_throwerror(v, "cannot open the file");
    const SQRESULT r = sq_writeclosure(v, writeToFile, fp);
    if (std::fclose(fp) != 0 && SQ_SUCCEEDED(r))
        return sq_throwerror(v, "io error");
    return r;
}

// Expects the target table on top of the stack. Classes come first, because the three standard
// stream objects at the end are built from the file class in the registry.
SQRESULT sqstd_register_iolib(HSQUIRRELVM v)
{
    const SQInteger top = sq_gettop(v);
    const SQInteger table = top;

    // stream: the reading and writing methods, shared by every stream class
    if (SQ_FAILED(sq_newclass(v, SQFalse)))
        return SQ_ERROR;
    sq_settypetag(v, -1, const_cast<int *>(&kStreamTypeTag));
    sqstd_registerfunctions(v, kStreamMethods);
    // setSlot consumes this copy; the original class stays on top as the base for the next
    // sq_newclass.
    sq_push(v, -1);
    setSlot(v, table, "stream");

    if (SQ_FAILED(sq_newclass(v, SQTrue)))  // extends stream
        return SQ_ERROR;
    const SQInteger cls = sq_gettop(v);
    // The file class gets its own tag and still matches the stream tag through its base, so
    // openHandle accepts its instances.
    sq_settypetag(v, cls, const_cast<int *>(&kFileTypeTag));
    sqstd_registerfunctions(v, kFileMethods);
    // registry keeps the class for sqstd_createfile
    sq_pushregistrytable(v);
    sq_pushstring(v, kFileClassKey, -1);
    sq_push(v, cls);
    // The stack holds the registry, key and class, which puts the registry at -3; the pop after it
    // uncovers the class for setSlot.
    sq_newslot(v, -3, SQFalse);
    sq_poptop(v);
    setSlot(v, table, "file");
    sq_settop(v, top);

    // The table is on top again after the settop, as sqstd_registerfunctions requires.
    sqstd_registerfunctions(v, kIoGlobals);

    const struct {
        FILE *fp;
        const char *name;
    } streams[] = {{stdin, "stdin"}, {stdout, "stdout"}, {stderr, "stderr"}};
    for (const auto &s : streams) {
        // SQFalse marks the streams as not owned, so neither a script's close nor freeing the
        // object closes the process's standard streams.
        if (SQ_FAILED(sqstd_createfile(v, s.fp, SQFalse))) {
            sq_settop(v, top);
            return SQ_ERROR;
        }
        setSlot(v, table, s.name);
    }
    sq_settop(v, top);
    return SQ_OK;
}
