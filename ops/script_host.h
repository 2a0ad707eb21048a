#pragma once
// The mapper script host: for every operation a fresh engine, the two natives
// of the operation's direction, the script loaded from its file and its entry
// function called. The natives move bytes between the cartridge (through the
// device link) and the job's buffer, and never outside that buffer. No Qt:
// the worker thread is one ScriptJob, a test can be another.

#include <cstdint>
#include <string>

#include "squirrel.h"

#include "ops/operation_kind.h"

// The operation as the host sees it, and where it reports.
class ScriptJob
{
public:
    virtual ~ScriptJob() = default;

    OperationKind mode = OP_DUMP_ROM;
    int32_t romSize = 0;        // bytes; the progress total of cpu_read
    int32_t ramSize = 0;        // bytes; the save size
    int32_t cursor = 0;         // offset in buffer of the next transfer
    uint8_t *buffer = nullptr;  // the operation's data
    int32_t bufferSize = 0;     // bytes in buffer; no transfer goes past them
    // Set as a write transfer starts, before its first byte goes out: from
    // then on the cartridge may hold part of the new data. The job clears it.
    bool writeStarted = false;
    // Logged in place of the operation's "before" text when set: what a
    // read is for when one operation reads more than once.
    const char *purpose = nullptr;

    // The script file, in the encoding the file system takes.
    virtual std::string scriptFile() const = 0;
    // One of the host's own fixed texts (the front-end may translate it).
    virtual void logText(const char *text) = 0;
    // A line from the script (print, error, the engine's error reports), UTF-8.
    virtual void logLine(const std::string &text) = 0;
    virtual void progress(int done, int total) = 0;
    // The engine running the script, or nullptr once it is gone: the job
    // keeps it to stop the script when the user cancels.
    virtual void scriptVmSet(HSQUIRRELVM vm) = 0;
    virtual bool cancelPending() const = 0;
    // The device stopped answering (a short read or write, the drive gone)
    // after bytes of the operation had moved: says so in a plain line, in
    // place of the engine's call stack.
    virtual void deviceStopped(int32_t bytes);
    // A read native (cpu_read, eep_read) has delivered its last byte. A job
    // that reads through a window of one transfer takes the bytes below the
    // cursor here and may set the cursor back for the next transfer.
    virtual void transferEnded() {}
};

// The most memory a script's engine may hold: far above what any mapper
// needs (a few KiB), so that a script that fills memory fails with "not
// enough memory" instead of taking the program down with it.
constexpr SQUnsignedInteger SCRIPT_MEMORY_LIMIT = 256u << 20;

// The entry functions of FlashRAM saves, beside save_dump and save_write.
constexpr const char *SCRIPT_FLASHRAM_READ = "flashram_dump";
constexpr const char *SCRIPT_FLASHRAM_WRITE = "flashram_write";

// Runs the job's operation; true when the entry function ran to its end.
bool run_mapper_script(ScriptJob *job);

enum class ScriptFunction { Defined, Missing, NotLoaded };
// Whether the script file defines the global function name once its top
// level has run; NotLoaded when it does not load (the operation then
// reports why). Touches no device.
ScriptFunction script_function_check(const std::string &file, const char *name);

// The pieces of run_mapper_script, in the order it uses them.
HSQUIRRELVM create_script_vm(ScriptJob *job);
void register_native(HSQUIRRELVM v, const char *name, SQFUNCTION function);
bool run_script(HSQUIRRELVM v, ScriptJob *job);
// Calls the root table's function name with (this, job, count integers);
// the engine's result, -1 when the function does not exist.
SQRESULT call_script_function(HSQUIRRELVM v, const char *name, ScriptJob *job, int count, ...);
void release_script_vm(HSQUIRRELVM v);

// The engine's print and error function: one log line per call, cut at 1023 characters.
void script_print(HSQUIRRELVM v, const SQChar *format, ...);
// Argument 2 of a native as the job it was handed; an error thrown when it is not a userpointer.
SQRESULT get_thread_arg(HSQUIRRELVM v, ScriptJob **out);

SQInteger native_cpu_read(HSQUIRRELVM v);
SQInteger native_eep_read(HSQUIRRELVM v);
SQInteger native_cpu_write(HSQUIRRELVM v);
SQInteger native_eep_write(HSQUIRRELVM v);
// Save operations only. cpu_write_word(d, address, word) sends a 32-bit bus
// word (a chip command) to address; cpu_read_word(d, address, index) returns
// the 32-bit word at address + 4 * index. Neither moves the cursor.
SQInteger native_cpu_write_word(HSQUIRRELVM v);
SQInteger native_cpu_read_word(HSQUIRRELVM v);
