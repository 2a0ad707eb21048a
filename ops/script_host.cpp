#include "ops/script_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "sqstdlib.h"

#include "device.h"

namespace {

constexpr SQInteger INITIAL_STACK = 1024;
constexpr size_t PRINT_LIMIT = 1023;

struct ModeEntry {
    const char *entry;
    const char *before;
    const char *after;
    bool write;
    bool save; // the chip natives are there too
};

// Reads go through cpu_read/eep_read, writes through cpu_write/eep_write;
// every save transfer may also speak to a chip on the bus (cpu_write_word,
// cpu_read_word). A FlashRAM has entry functions of its own, so a script
// written before FlashRAM never drives one as SRAM.
const ModeEntry *mode_entry(OperationKind mode)
{
    static const ModeEntry DUMP = {"cpu_dump", "Start dump rom...", "Dump rom finish.", false, false};
    static const ModeEntry READ = {"save_dump", "Start dump save...", "Dump save finish.", false, true};
    static const ModeEntry WRITE = {"save_write", "Start write save...", "Write save finish.", true, true};
    static const ModeEntry FLASH_READ = {SCRIPT_FLASHRAM_READ, "Start dump save...", "Dump save finish.", false, true};
    static const ModeEntry FLASH_WRITE = {SCRIPT_FLASHRAM_WRITE, "Start write save...", "Write save finish.", true, true};
    switch (mode) {
    case OP_DUMP_ROM:
        return &DUMP;
    case OP_READ_SAVE:
    case OP_READ_EEPROM_512:
    case OP_READ_EEPROM_LARGE:
        return &READ;
    case OP_WRITE_SAVE:
    case OP_WRITE_EEPROM_512:
    case OP_WRITE_EEPROM_LARGE:
        return &WRITE;
    case OP_READ_FLASHRAM:
        return &FLASH_READ;
    case OP_WRITE_FLASHRAM:
        return &FLASH_WRITE;
    default:
        return nullptr;
    }
}

// Steps 1 to 4 of every native: two integer arguments and the job.
SQRESULT native_args(HSQUIRRELVM v, ScriptJob **job, SQInteger *first, SQInteger *second)
{
    if (sq_gettop(v) < 4)
        return sq_throwerror(v, "argument number error");
    if (sq_gettype(v, 3) != OT_INTEGER || sq_gettype(v, 4) != OT_INTEGER)
        return sq_throwerror(v, "argument type error");
    sq_getinteger(v, 3, first);
    sq_getinteger(v, 4, second);
    return get_thread_arg(v, job);
}

// A transfer of length bytes at the cursor must lie inside the buffer: a
// script that asks for more would otherwise make the device write past it.
bool transfer_fits(const ScriptJob *job, SQInteger length)
{
    return job->buffer && length >= 0 && job->cursor >= 0 && job->cursor <= job->bufferSize
           && length <= job->bufferSize - job->cursor;
}

// A long cpu_read goes to the device as consecutive reads of at most
// READ_STEP bytes at increasing offsets of the data window, the first at 0.
// The window serves offset o as its base + o and moves on only at a read
// from 0, so the device and the script see the bytes of one long read.
constexpr uint32_t READ_STEP = 1u << 20;

// The step at offset of a read of length bytes: READ_STEP, or all that is
// left when the rest would leave a piece under BOUNCE_SIZE, which would be
// read as a whole BOUNCE_SIZE and take the window past the read's end.
uint32_t read_step_length(uint32_t offset, uint32_t length)
{
    const uint32_t left = length - offset;
    return left < READ_STEP + BOUNCE_SIZE ? left : READ_STEP;
}

SQRESULT transfer_refused(HSQUIRRELVM v)
{
    return sq_throwerror(v, "transfer outside the buffer");
}

constexpr const char *TOO_MANY_FILES = "too many open files (the script holds every file the program may open)";

// A device call that failed: the device's fault, unless the device's files
// could not even be opened because the script's open files use up what the
// program may hold. errno is cleared before each device call.
SQRESULT device_failed(HSQUIRRELVM v, bool write)
{
    if (errno == EMFILE || errno == ENFILE)
        return sq_throwerror(v, TOO_MANY_FILES);
    return sq_throwerror(v, write ? "device write error" : "device read error");
}

// Moves the cursor on and reports it; the cursor never passes the buffer's end,
// so a short read reported as a whole 1024-byte read cannot push it there.
void cursor_advance(ScriptJob *job, int64_t by, int total)
{
    job->cursor = int32_t(std::min<int64_t>(int64_t(job->cursor) + by, job->bufferSize));
    job->progress(job->cursor, total);
}

// eep_read and eep_write: one 512-byte block (block AND 3) at the cursor; the
// address is not used, an EEPROM is not on the bus.
SQInteger eeprom_transfer(HSQUIRRELVM v, bool write)
{
    ScriptJob *job = nullptr;
    SQInteger address = 0, block = 0;
    if (SQ_FAILED(native_args(v, &job, &address, &block)))
        return SQ_ERROR;
    if (!transfer_fits(job, EEPROM_BLOCK_SIZE))
        return transfer_refused(v);
    uint8_t *at = job->buffer + job->cursor;
    job->writeStarted = job->writeStarted || write;
    errno = 0;
    if (write ? write_eeprom_block(uint32_t(address), at, int32_t(block)) != int32_t(2 * SECTOR_SIZE)
              : read_eeprom_block(uint32_t(address), at, int32_t(block)) < int32_t(EEPROM_BLOCK_SIZE))
        return device_failed(v, write);
    cursor_advance(job, EEPROM_BLOCK_SIZE, job->ramSize);
    if (!write)
        job->transferEnded();
    return 0;
}

// The natives' texts for a device that stopped answering: a read or write
// that came back short, or a drive that went away.
bool device_error_text(const SQChar *message)
{
    return std::strcmp(message, "device read error") == 0 || std::strcmp(message, "device write error") == 0;
}

// The engine's runtime-error report (the error, the call stack, the locals)
// serves script authors; for a device that stopped answering it is cut to
// its first line and the job tells the user what happened instead.
SQInteger runtime_error_report(HSQUIRRELVM v)
{
    SQPRINTFUNCTION print = sq_geterrorfunc(v);
    if (!print)
        return 0;
    const SQChar *message = nullptr;
    if (sq_gettop(v) < 2 || SQ_FAILED(sq_getstring(v, 2, &message)))
        message = nullptr;
    print(v, "\nAN ERROR HAS OCCURED [%s]\n", message ? message : "unknown");
    auto *job = static_cast<ScriptJob *>(sq_getforeignptr(v));
    if (job && message && device_error_text(message)) {
        job->deviceStopped(job->cursor);
        return 0;
    }
    // A call stack as deep as the engine allows would be a million frames.
    if (job && message && std::strstr(message, "stack overflow")) {
        job->logLine("The script's calls nested too deeply (a function that calls itself without end?), so "
                     "it was stopped.");
        return 0;
    }
    sqstd_printcallstack(v);
    return 0;
}

} // namespace

void ScriptJob::deviceStopped(int32_t bytes)
{
    logLine("The device stopped answering after " + std::to_string(bytes) +
            " bytes. Check that it is plugged in and its drive is mounted, then try again.");
}

void script_print(HSQUIRRELVM v, const SQChar *format, ...)
{
    auto *job = static_cast<ScriptJob *>(sq_getforeignptr(v));
    char text[PRINT_LIMIT + 1];
    std::memset(text, 0, sizeof text);
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (job)
        job->logLine(text);
}

SQRESULT get_thread_arg(HSQUIRRELVM v, ScriptJob **out)
{
    SQUserPointer pointer = nullptr;
    if (sq_gettype(v, 2) != OT_USERPOINTER || SQ_FAILED(sq_getuserpointer(v, 2, &pointer)) || !pointer)
        return sq_throwerror(v, "1st argument must be d (userpointer)");
    // The only userpointer a script ever holds is the one its entry function
    // was handed; a script cannot make one of its own.
    *out = static_cast<ScriptJob *>(pointer);
    return SQ_OK;
}

SQInteger native_cpu_read(HSQUIRRELVM v)
{
    ScriptJob *job = nullptr;
    SQInteger address = 0, length = 0;
    if (SQ_FAILED(native_args(v, &job, &address, &length)))
        return SQ_ERROR;
    if (length > SQInteger(READ_LENGTH_CAP)) // the data window's size
        length = READ_LENGTH_CAP;
    if (!transfer_fits(job, length))
        return transfer_refused(v);
    // The first step positions the window (read_block), the others continue
    // it at their offset; between steps the progress moves and a cancel stops.
    uint8_t *const dest = job->buffer + job->cursor;
    const uint32_t total = uint32_t(length);
    uint32_t step = read_step_length(0, total);
    errno = 0;
    int32_t got = cart_io_table.read_block(uint32_t(address), dest, step);
    for (uint32_t offset = step;; offset += step) {
        if (got < int32_t(step) || got <= 0)
            return device_failed(v, false);
        // A step under BOUNCE_SIZE is read whole through the bounce buffer,
        // which then returns more than it placed in the job's buffer.
        cursor_advance(job, std::min<int64_t>(got, step), job->romSize);
        if (offset >= total) {
            job->transferEnded();
            return 0;
        }
        if (job->cancelPending())
            return sq_throwerror(v, "cancelled");
        step = read_step_length(offset, total);
        errno = 0;
        got = read_dump_file(offset, dest + offset, step);
    }
}

SQInteger native_eep_read(HSQUIRRELVM v)
{
    return eeprom_transfer(v, false);
}

SQInteger native_cpu_write(HSQUIRRELVM v)
{
    ScriptJob *job = nullptr;
    SQInteger address = 0, length = 0;
    if (SQ_FAILED(native_args(v, &job, &address, &length)))
        return SQ_ERROR;
    if (!transfer_fits(job, length))
        return transfer_refused(v);
    // One sector goes out for every started piece of CART_WRITE_PIECE bytes.
    const int64_t sectors = (int64_t(length) + CART_WRITE_PIECE - 1) / CART_WRITE_PIECE;
    job->writeStarted = job->writeStarted || length > 0;
    errno = 0;
    const int32_t sent = cart_io_table.write_block(uint32_t(address), job->buffer + job->cursor, int32_t(length));
    if (sent != sectors * SECTOR_SIZE)
        return device_failed(v, true);
    cursor_advance(job, length, job->ramSize);
    return 0;
}

SQInteger native_eep_write(HSQUIRRELVM v)
{
    return eeprom_transfer(v, true);
}

SQInteger native_cpu_write_word(HSQUIRRELVM v)
{
    ScriptJob *job = nullptr;
    SQInteger address = 0, word = 0;
    if (SQ_FAILED(native_args(v, &job, &address, &word)))
        return SQ_ERROR;
    // In a save write a command may erase: from here on the save may differ.
    const ModeEntry *entry = mode_entry(job->mode);
    job->writeStarted = job->writeStarted || (entry && entry->write);
    errno = 0;
    if (write_bus_word(uint32_t(address), uint32_t(word)) != int32_t(2 * SECTOR_SIZE))
        return device_failed(v, true);
    return 0;
}

SQInteger native_cpu_read_word(HSQUIRRELVM v)
{
    ScriptJob *job = nullptr;
    SQInteger address = 0, index = 0;
    if (SQ_FAILED(native_args(v, &job, &address, &index)))
        return SQ_ERROR;
    uint32_t value = 0;
    errno = 0;
    if (!read_bus_word(uint32_t(address) + 4 * uint32_t(index), &value))
        return device_failed(v, false);
    sq_pushinteger(v, SQInteger(int32_t(value)));
    return 1;
}

HSQUIRRELVM create_script_vm(ScriptJob *job)
{
    HSQUIRRELVM v = sq_open(INITIAL_STACK);
    sq_setmemorylimit(v, SCRIPT_MEMORY_LIMIT);
    sq_setforeignptr(v, job);
    sq_setprintfunc(v, script_print, script_print);
    sq_pushroottable(v); // stays: the `this` of the script's top level
    sqstd_seterrorhandlers(v); // the compiler's report; the runtime one is ours
    sq_newclosure(v, runtime_error_report, 0);
    sq_seterrorhandler(v);
    sqstd_register_iolib(v);
    if (job)
        job->scriptVmSet(v);
    return v;
}

void register_native(HSQUIRRELVM v, const char *name, SQFUNCTION function)
{
    sq_pushroottable(v);
    sq_pushstring(v, name, -1);
    sq_newclosure(v, function, 0);
    sq_newslot(v, -3, SQFalse);
    sq_pop(v, 1);
}

SQRESULT call_script_function(HSQUIRRELVM v, const char *name, ScriptJob *job, int count, ...)
{
    const SQInteger top = sq_gettop(v);
    sq_pushroottable(v);
    sq_pushstring(v, name, -1);
    if (SQ_FAILED(sq_get(v, -2))) {
        sq_settop(v, top);
        return -1;
    }
    sq_pushroottable(v);
    sq_pushuserpointer(v, job);
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i)
        sq_pushinteger(v, va_arg(args, int));
    va_end(args);
    const SQRESULT result = sq_call(v, count + 2, SQFalse, SQTrue);
    sq_settop(v, top);
    return result;
}

bool run_script(HSQUIRRELVM v, ScriptJob *job)
{
    const ModeEntry *entry = mode_entry(job->mode);
    // A script that suspends stops where it is: nobody wakes it up, and the
    // work it did not do must not pass for done.
    if (SQ_FAILED(sqstd_dofile(v, job->scriptFile().c_str(), SQFalse, SQTrue))) {
        job->logText("dump core script error\n");
        return false;
    }
    if (sq_getvmstate(v) == SQ_VMSTATE_SUSPENDED) {
        job->logText("dump core script error\n");
        job->logLine("The script called suspend() while it loaded; nothing resumes it, so it was stopped.");
        return false;
    }
    const int size = job->mode == OP_DUMP_ROM ? job->romSize : job->ramSize;
    job->logText(job->purpose ? job->purpose : entry->before);
    const SQRESULT result = call_script_function(v, entry->entry, job, 2, size, size);
    const bool suspended = sq_getvmstate(v) == SQ_VMSTATE_SUSPENDED;
    job->logText(entry->after);
    if (suspended)
        job->logLine(std::string("The script called suspend() in ") + entry->entry
                     + "; nothing resumes it, so the operation stopped there.");
    return SQ_SUCCEEDED(result) && !suspended;
}

void release_script_vm(HSQUIRRELVM v)
{
    auto *job = static_cast<ScriptJob *>(sq_getforeignptr(v));
    if (job)
        job->scriptVmSet(nullptr);
    sq_pop(v, 1);
    sq_close(v);
}

bool run_mapper_script(ScriptJob *job)
{
    const ModeEntry *entry = mode_entry(job->mode);
    if (!entry) {
        job->logText("Unknow operate!");
        return false;
    }
    HSQUIRRELVM v = create_script_vm(job);
    if (entry->write) {
        register_native(v, "cpu_write", native_cpu_write);
        register_native(v, "eep_write", native_eep_write);
    } else {
        register_native(v, "cpu_read", native_cpu_read);
        register_native(v, "eep_read", native_eep_read);
    }
    if (entry->save) {
        register_native(v, "cpu_write_word", native_cpu_write_word);
        register_native(v, "cpu_read_word", native_cpu_read_word);
    }
    const bool result = run_script(v, job);
    release_script_vm(v);
    return result;
}

ScriptFunction script_function_check(const std::string &file, const char *name)
{
    // No job: the engine has nowhere to print, and no device is reached (a
    // native needs the job's handle, which only an entry function receives).
    HSQUIRRELVM v = create_script_vm(nullptr);
    ScriptFunction found = ScriptFunction::NotLoaded;
    if (SQ_SUCCEEDED(sqstd_dofile(v, file.c_str(), SQFalse, SQFalse)) && sq_getvmstate(v) != SQ_VMSTATE_SUSPENDED) {
        sq_pushroottable(v);
        sq_pushstring(v, name, -1);
        const bool there = SQ_SUCCEEDED(sq_get(v, -2)) && sq_gettype(v, -1) == OT_CLOSURE;
        found = there ? ScriptFunction::Defined : ScriptFunction::Missing;
    }
    sq_settop(v, 1);
    release_script_vm(v);
    return found;
}
