// Embedding test: drives the engine the way the cartridge script host does
// (foreign pointer, print/error functions, natives with their own argument
// checks, sqstd_dofile, entry functions called with a userpointer and
// integers, the stack top restored).

#include "../../squirrel/opcodes.h"
#include "../temp_folder.h"

#include <sqstdlib.h>
#include <squirrel.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The tests' view of the script side. Its address serves twice: as the VM's foreign pointer, where
// output is logged, and as the userpointer d that entry functions pass on to cpu_read.
struct Host {
    std::string log;
    std::vector<int> reads;  // addresses seen by cpu_read
};

// Serves as both the print and the error function, so script output and error reports land in one
// log in the order they came. The foreign pointer must point to a Host whenever the VM prints.
void logText(HSQUIRRELVM v, const SQChar *fmt, ...)
{
    auto *host = static_cast<Host *>(sq_getforeignptr(v));
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    // Bounded by the buffer: one call adds at most 1023 characters to the log, and longer text is
    // cut.
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    host->log += buf;
}

// cpu_read(d, address, length): checks its own arguments like the host's natives.
SQInteger nativeCpuRead(HSQUIRRELVM v)
{
    // The stack count includes the implicit this at index 1, so three script arguments make 4 and
    // sit at indices 2 to 4.
    if (sq_gettop(v) != 4)
        return sq_throwerror(v, "cpu_read: wrong number of arguments");
    SQUserPointer d = nullptr;
    SQInteger address = 0, length = 0;
    if (sq_gettype(v, 2) != OT_USERPOINTER || SQ_FAILED(sq_getuserpointer(v, 2, &d)))
        return sq_throwerror(v, "cpu_read: d must be a userpointer");
    // The exact type is tested before the value is fetched, so a float is refused instead of being
    // converted to an integer.
    if (sq_gettype(v, 3) != OT_INTEGER || SQ_FAILED(sq_getinteger(v, 3, &address)))
        return sq_throwerror(v, "cpu_read: address must be an integer");
    if (sq_gettype(v, 4) != OT_INTEGER || SQ_FAILED(sq_getinteger(v, 4, &length)))
        return sq_throwerror(v, "cpu_read: length must be an integer");
    // The cast cannot be checked: a script must pass on the very pointer that callEntry gave it,
    // which is the fixture's Host.
    static_cast<Host *>(d)->reads.push_back(address);
    // Zero means no return value, so the script sees null.
    return 0;
}

// Gives each test a fresh VM and an empty Host. The root table pushed in SetUp stays at the bottom
// of the stack, so tests compare against a saved top and not against zero.
class ScriptHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        v = sq_open(1024);
        ASSERT_NE(v, nullptr);
        // Comes before the print functions and error handlers are installed, since logText
        // dereferences this pointer on its first use.
        sq_setforeignptr(v, &host);
        sq_setprintfunc(v, logText, logText);
        // The io library registers into the table on top of the stack, so the root table has to be
        // there before that call.
        sq_pushroottable(v);
        sqstd_seterrorhandlers(v);
        ASSERT_TRUE(SQ_SUCCEEDED(sqstd_register_iolib(v)));
        registerNative("cpu_read", nativeCpuRead);
    }

    // The host member outlives this call, so whatever the VM still prints or releases while
    // closing finds a valid Host.
    void TearDown() override { sq_close(v); }

    void registerNative(const char *name, SQFUNCTION fn)
    {
        sq_pushroottable(v);
        sq_pushstring(v, name, -1);
        sq_newclosure(v, fn, 0);
        // With key and closure pushed, the table is at -3. The call pops those two, which leaves
        // the table for the final pop.
        sq_newslot(v, -3, SQFalse);
        sq_pop(v, 1);
    }

    // Calls a global script function as name(d, size, size) and restores the stack top on every
    // path. A missing function gives -1, which also counts as a failed result; the untouched log
    // is what tells it from an error raised in the script.
    SQRESULT callEntry(const char *name, SQInteger size)
    {
        const SQInteger top = sq_gettop(v);
        sq_pushroottable(v);
        sq_pushstring(v, name, -1);
        if (SQ_FAILED(sq_get(v, -2))) {
            sq_settop(v, top);
            return -1;
        }
        // This second root table is the this of the call. With the userpointer and two integers it
        // makes the 4 parameters that sq_call counts.
        sq_pushroottable(v);
        sq_pushuserpointer(v, &host);
        sq_pushinteger(v, size);
        sq_pushinteger(v, size);
        const SQRESULT r = sq_call(v, 4, SQFalse, SQTrue);
        // Drops the closure and the first root table too, which the call itself leaves on the
        // stack.
        sq_settop(v, top);
        return r;
    }

    // Runs the script file with the root table as its this, so the functions it defines become
    // globals that callEntry can look up.
    bool loadScript()
    {
        sq_pushroottable(v);
        const bool ok = SQ_SUCCEEDED(sqstd_dofile(v, SQ_TEST_SCRIPT_DIR "/host_mapper.nut", SQFalse, SQTrue));
        sq_pop(v, 1);
        return ok;
    }

    Host host;
    HSQUIRRELVM v = nullptr;
};

TEST_F(ScriptHost, EntryFunctionDrivesNativeWithUserpointer)
{
    ASSERT_TRUE(loadScript());
    const SQInteger top = sq_gettop(v);
    EXPECT_TRUE(SQ_SUCCEEDED(callEntry("cpu_dump", 16)));
    EXPECT_EQ(sq_gettop(v), top);
    // 16 bytes read in steps of 4 give four addresses, the last one 0x10000000 + 12.
    EXPECT_EQ(host.reads, (std::vector<int>{0x10000000, 0x10000004, 0x10000008, 0x1000000C}));
    // The two numbers are the size argument, which callEntry passes twice.
    EXPECT_EQ(host.log, "dumped 16 16");
}

TEST_F(ScriptHost, MissingEntryFunctionIsReportedWithoutLog)
{
    ASSERT_TRUE(loadScript());
    const SQInteger top = sq_gettop(v);
    EXPECT_EQ(callEntry("save_write", 512), -1);
    EXPECT_EQ(sq_gettop(v), top);
    // A failed lookup happens outside a running script, so the error handler does not run and
    // nothing is printed.
    EXPECT_EQ(host.log, "");
}

TEST_F(ScriptHost, NativeArgumentErrorReachesTheErrorHandler)
{
    ASSERT_TRUE(loadScript());
    const SQInteger top = sq_gettop(v);
    EXPECT_TRUE(SQ_FAILED(callEntry("bad_call", 4)));
    EXPECT_EQ(sq_gettop(v), top);
    // Searched for and not compared whole, because the handler prints the message, the call stack
    // and the locals as one longer report.
    EXPECT_NE(host.log.find("AN ERROR HAS OCCURED [cpu_read: address must be an integer]"),
              std::string::npos)
        << host.log;
    EXPECT_NE(host.log.find("*FUNCTION [bad_call()]"), std::string::npos) << host.log;
    EXPECT_NE(host.log.find("LOCALS"), std::string::npos) << host.log;
}

TEST_F(ScriptHost, ScriptErrorFailsTheCall)
{
    ASSERT_TRUE(loadScript());
    EXPECT_TRUE(SQ_FAILED(callEntry("throws", 4)));
    EXPECT_NE(host.log.find("AN ERROR HAS OCCURED [script failure]"), std::string::npos) << host.log;
}

TEST_F(ScriptHost, MissingScriptFileFails)
{
    sq_pushroottable(v);
    EXPECT_TRUE(SQ_FAILED(sqstd_dofile(v, SQ_TEST_SCRIPT_DIR "/no_such.nut", SQFalse, SQTrue)));
    sq_pop(v, 1);
}

TEST_F(ScriptHost, CompileErrorIsPrintedWithPosition)
{
    TempFolder folder;
    const std::string file = (folder.path() / "sq_api_test_bad.nut").string();
    const char *path = file.c_str();
    FILE *f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("local x = 1;\nlocal y = ;\n", f);
    // Closed before the engine opens the file, so that the buffered text has reached it.
    std::fclose(f);
    sq_pushroottable(v);
    EXPECT_TRUE(SQ_FAILED(sqstd_dofile(v, path, SQFalse, SQTrue)));
    sq_pop(v, 1);
    EXPECT_NE(host.log.find(file + " line = (2)"), std::string::npos) << host.log;
    EXPECT_NE(host.log.find(": error expression expected"), std::string::npos) << host.log;
}

// Write callback for sq_writeclosure: up is the byte vector to extend. Returning the full size
// reports that everything was taken.
SQInteger appendBytes(SQUserPointer up, SQUserPointer data, SQInteger size)
{
    auto *out = static_cast<std::vector<uint8_t> *>(up);
    out->insert(out->end(), static_cast<uint8_t *>(data), static_cast<uint8_t *>(data) + size);
    return size;
}

// Read callback for sq_readclosure: takes bytes from the front of the vector, so the vector itself
// is the read position. A request for more than is left fails with -1 and consumes nothing.
SQInteger takeBytes(SQUserPointer up, SQUserPointer data, SQInteger size)
{
    auto *in = static_cast<std::vector<uint8_t> *>(up);
    if (size > static_cast<SQInteger>(in->size()))
        return -1;
    std::memcpy(data, in->data(), static_cast<size_t>(size));
    in->erase(in->begin(), in->begin() + size);
    return size;
}

// Past the memory limit every kind of growth fails as "not enough memory",
// which a script may catch; what it let go is collected and may be used
// again; and closing the VM, full as it is, does not throw.
TEST_F(ScriptHost, MemoryLimitFailsGrowthCatchably)
{
    // 512 << 10 is 524288 bytes, far less than the 1 << 24 elements the fourth function asks for
    // in one go; the other three grow step by step until they hit it.
    sq_setmemorylimit(v, 512u << 10);
    const char *src =
        "local kinds = [\n"
        "  function() { local t = {}; for (local i = 0; ; i++) t[i] <- i; },\n"
        "  function() { local a = []; for (;;) a.push(1); },\n"
        "  function() { local s = \"x\"; for (;;) s += s; },\n"
        "  function() { return array(1 << 24); },\n"
        "];\n"
        "local caught = [];\n"
        "foreach (k in kinds) try { k(); caught.push(\"none\"); } catch (e) { caught.push(e); }\n"
        "collectgarbage();\n"
        "local again = {}; for (local i = 0; i < 1000; i++) again[i] <- i;\n"
        "local text = \"\"; foreach (c in caught) text += c + \";\";\n"
        "return text + again.len();\n";
    ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, src, static_cast<SQInteger>(std::strlen(src)), "limit", SQTrue)));
    sq_pushroottable(v);
    ASSERT_TRUE(SQ_SUCCEEDED(sq_call(v, 1, SQTrue, SQTrue))) << host.log;
    const SQChar *result = nullptr;
    ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -1, &result)));
    // One message per kind in order, then the size of the table built afterwards. A kind that
    // returned normally would show as "none".
    EXPECT_STREQ(result, "not enough memory;not enough memory;not enough memory;not enough memory;1000");
    // Removes the result and the compiled closure, which a call leaves below its result.
    sq_pop(v, 2);

    // The VM is left at its limit; TearDown closes it.
    const char *fill = "local kept = []; for (;;) kept.push({});";
    ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, fill, static_cast<SQInteger>(std::strlen(fill)), "fill", SQTrue)));
    sq_pushroottable(v);
    // Errors are not raised to the handler here. The failed call pops its arguments and pushes no
    // result, so a single pop for the closure follows.
    EXPECT_TRUE(SQ_FAILED(sq_call(v, 1, SQFalse, SQFalse)));
    sq_pop(v, 1);
}

TEST_F(ScriptHost, DamagedCompiledFileCannotAppendToANonArray)
{
    // A file whose array literal no longer creates its array (the creating
    // instruction turned into a null load) still loads, and appending to the
    // null raises instead of writing through it (a fuzzer find).
    const char *src = "local a = [7]; return a;";
    ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, src, static_cast<SQInteger>(std::strlen(src)), "d", SQTrue)));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SQ_SUCCEEDED(sq_writeclosure(v, appendBytes, &bytes)));
    sq_poptop(v);
    bool patched = false;
    // Stops at the first match; the bound keeps all 8 bytes of an instruction inside the vector.
    // Byte i + 1, the target register, is not compared, so any register matches.
    for (size_t i = 0; i + 8 <= bytes.size() && !patched; ++i) {
        // an instruction is op, a, c, d, then b as 32 bits: NEWARRAY r, capacity 1
        if (bytes[i] == OP_NEWARRAY && bytes[i + 2] == 0 && bytes[i + 3] == 0 && bytes[i + 4] == 1 &&
            bytes[i + 5] == 0 && bytes[i + 6] == 0 && bytes[i + 7] == 0) {
            bytes[i] = OP_LOADNULL;
            bytes[i + 2] = 1;  // one register
            patched = true;
        }
    }
    // Without this check a changed instruction encoding would leave the file intact, and the test
    // would no longer exercise the damaged case.
    ASSERT_TRUE(patched);
    ASSERT_TRUE(SQ_SUCCEEDED(sq_readclosure(v, takeBytes, &bytes)));
    sq_pushroottable(v);
    EXPECT_TRUE(SQ_FAILED(sq_call(v, 1, SQTrue, SQFalse)));
    sq_getlasterror(v);
    const SQChar *msg = nullptr;
    ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -1, &msg)));
    EXPECT_STREQ(msg, "invalid array");
    sq_pop(v, 2);
}

// The -1 defaults cannot be real positions, so a handler that was never called shows as a
// mismatch.
struct CompileErrorSeen {
    SQInteger line = -1, column = -1;
};

// Reads the foreign pointer as a CompileErrorSeen, so it may only be installed while that pointer
// has been switched over from the Host.
void recordCompileError(HSQUIRRELVM v, const SQChar *, const SQChar *, SQInteger line, SQInteger column)
{
    auto *seen = static_cast<CompileErrorSeen *>(sq_getforeignptr(v));
    seen->line = line;
    seen->column = column;
}

TEST_F(ScriptHost, CompileErrorPositionsAreTheOnesScriptsAlwaysSaw)
{
    // A line after a newline between tokens starts at column 1; newlines in
    // comments and verbatim strings keep the column counting; break and
    // continue outside a loop point at the keyword; a local slot creation at
    // the end of its value.
    const struct {
        const char *src;
        SQInteger line, column;
    } rows[] = {
        {"local x = ;", 1, 11},          {"x = \n;", 2, 2},
        {"x = \n  ;", 2, 4},             {"print(1,\n", 2, 1},
        {"x = 1 +\n\n\n", 4, 1},          {"local t = {\na = 1\nb", 3, 2},
        {"print(1", 1, 7},               {"/* a\nb */ x = ;", 2, 15},
        {"local s = @\"a\nb\" + ;", 2, 20}, {"break;", 1, 5},
        {"  continue;", 1, 10},          {"while (1) {} break;", 1, 18},
        {"local a = 1; a <- 2;", 1, 20}, {"x = 1;\r\nlocal 5", 2, 8},
    };
    CompileErrorSeen seen;
    // Until it is put back, logText must not run, because it would take this object for a Host.
    sq_setforeignptr(v, &seen);
    sq_setcompilererrorhandler(v, recordCompileError);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.src);
        // Reset for each row, so a position left by the previous row cannot pass for this one.
        seen = CompileErrorSeen();
        EXPECT_TRUE(SQ_FAILED(sq_compilebuffer(v, row.src, static_cast<SQInteger>(std::strlen(row.src)), "pos", SQTrue)));
        EXPECT_EQ(seen.line, row.line);
        EXPECT_EQ(seen.column, row.column);
    }
    // seen is a local, so the pointer must go back to the host before it leaves scope and the VM
    // is closed.
    sq_setforeignptr(v, &host);
}

SQInteger nativeRequestCancel(HSQUIRRELVM v)
{
    sq_requestcancel(v);
    return 0;
}

// A native debug hook sees what a script hook would, with null for an
// anonymous function; line events only for code compiled with debug info.
std::string hookEvents;
// Writes one text line per event: type letter, source, line, function. The letters are c for a
// call, l for a line and r for a return.
void recordHook(HSQUIRRELVM, SQInteger type, const SQChar *src, SQInteger line, const SQChar *fn)
{
    hookEvents += std::string(1, static_cast<char>(type)) + " " + (src ? src : "-") + " " +
                  std::to_string(line) + " " + (fn ? fn : "-") + "\n";
}

TEST_F(ScriptHost, NativeDebugHookSeesCallsReturnsAndLines)
{
    const char *src = "function f(x) {\n  return x + 1;\n}\nlocal g = @() f(1);\ng();\n";
    const struct {
        SQBool debugInfo;
        const char *events;
    } cases[] = {
        {SQFalse, "c chunk 1 main\nc chunk 4 -\nc chunk 1 f\nr chunk 2 f\nr chunk 2 f\nr chunk 6 main\n"},
        {SQTrue, "c chunk 1 main\nl chunk 1 main\nl chunk 4 main\nl chunk 5 main\nc chunk 4 -\nc chunk 2 f\n"
                 "l chunk 2 f\nr chunk 2 f\nr chunk 2 f\nl chunk 6 main\nr chunk 6 main\n"},
    };
    for (const auto &c : cases) {
        hookEvents.clear();
        // Must precede compilation, since line information is put into the code when it is
        // compiled.
        sq_enabledebuginfo(v, c.debugInfo);
        ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, src, static_cast<SQInteger>(std::strlen(src)), "chunk", SQTrue)));
        sq_setnativedebughook(v, recordHook);
        sq_pushroottable(v);
        EXPECT_TRUE(SQ_SUCCEEDED(sq_call(v, 1, SQFalse, SQTrue)));
        // Removed before the next round, so each case records just its own run.
        sq_setnativedebughook(v, nullptr);
        sq_pop(v, 1);
        EXPECT_EQ(hookEvents, c.events) << "debug info " << c.debugInfo;
    }
}

TEST_F(ScriptHost, MainVmSuspendsToItsHostAndWakesUp)
{
    const char *src = "print(\"a\"); local r = suspend(5); print(\" got \" + r); return r + 1;";
    ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, src, static_cast<SQInteger>(std::strlen(src)), "main", SQTrue)));
    sq_pushroottable(v);
    // A suspended script still counts as a successful call; the value given to suspend is left on
    // top as the result.
    ASSERT_TRUE(SQ_SUCCEEDED(sq_call(v, 1, SQTrue, SQTrue)));
    EXPECT_EQ(sq_getvmstate(v), SQ_VMSTATE_SUSPENDED);
    SQInteger value = 0;
    EXPECT_TRUE(SQ_SUCCEEDED(sq_getinteger(v, -1, &value)));
    EXPECT_EQ(value, 5);
    sq_pop(v, 1);
    // This value becomes the result of suspend in the script: r is 7, so " got 7" is printed and 7
    // + 1 = 8 returned.
    sq_pushinteger(v, 7);
    ASSERT_TRUE(SQ_SUCCEEDED(sq_wakeupvm(v, SQTrue, SQTrue, SQTrue, SQFalse)));
    EXPECT_EQ(sq_getvmstate(v), SQ_VMSTATE_IDLE);
    EXPECT_TRUE(SQ_SUCCEEDED(sq_getinteger(v, -1, &value)));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(host.log, "a got 7");
}

TEST_F(ScriptHost, CancelRequestStopsARunningScript)
{
    registerNative("request_cancel", nativeRequestCancel);
    // The request is made before the endless loop starts, so the test can end only if the running
    // loop notices it.
    const char *src = "request_cancel(); while (true) {}";
    ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, src, static_cast<SQInteger>(std::strlen(src)), "loop", SQTrue)));
    sq_pushroottable(v);
    EXPECT_TRUE(SQ_FAILED(sq_call(v, 1, SQFalse, SQFalse)));
    sq_getlasterror(v);
    const SQChar *msg = nullptr;
    ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -1, &msg)));
    EXPECT_STREQ(msg, "cancelled");
}

TEST_F(ScriptHost, CancelFromAnotherThreadStopsARunningScript)
{
    // The client's window thread cancels while the worker thread runs the script.
    const char *src = "local n = 0; while (true) { n++; }";
    ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, src, static_cast<SQInteger>(std::strlen(src)), "loop", SQTrue)));
    sq_pushroottable(v);
    // Written by the worker and read after join, which orders the two accesses.
    SQRESULT result = SQ_OK;
    std::thread worker([&] { result = sq_call(v, 1, SQFalse, SQFalse); });
    // Gives the worker time to enter the loop, so that the request meets a script already running.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The one call made on the VM while the worker runs it; everything else waits for the join.
    sq_requestcancel(v);
    worker.join();
    EXPECT_TRUE(SQ_FAILED(result));
    sq_getlasterror(v);
    const SQChar *msg = nullptr;
    ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -1, &msg)));
    EXPECT_STREQ(msg, "cancelled");
}

TEST_F(ScriptHost, InstructionLimitStopsRunawayScripts)
{
    // The budget counts every instruction, also those run by metamethods and
    // by natives calling back into the script (the second row was a fuzzer hang;
    // the callbacks of the last rows have no loop or call of their own).
    const char *const scripts[] = {
        "local i = 0; while (true) { i++; }",
        "class R { function _nexti(p) { return p == null ? 0 : p; } function _get(k) { return k; } }\n"
        "foreach (k, v in R()) {}",
        "local a = [1, 2]; a.map(function(x) { while (true) {} });",
        "local a = array(100000, 1); a.sort(function(x, y) { return 0; });",
        "local a = array(300000, 1); a.apply(@(x) x);",
        // two distinct instances: an instance compared with itself needs no _cmp
        "class C { function _cmp(o) { return 0; } } local a = array(50000, C()); a.extend(array(50000, C())); a.sort();",
    };
    for (const char *src : scripts) {
        SCOPED_TRACE(src);
        const SQInteger top = sq_gettop(v);
        ASSERT_TRUE(SQ_SUCCEEDED(sq_compilebuffer(v, src, static_cast<SQInteger>(std::strlen(src)), "loop", SQTrue)));
        // Set anew for each script, so that no row runs on what an earlier one left of the budget.
        sq_setinstructionlimit(v, 100000);
        sq_pushroottable(v);
        EXPECT_TRUE(SQ_FAILED(sq_call(v, 1, SQFalse, SQFalse)));
        sq_getlasterror(v);
        const SQChar *msg = nullptr;
        ASSERT_TRUE(SQ_SUCCEEDED(sq_getstring(v, -1, &msg)));
        EXPECT_STREQ(msg, "instruction limit exceeded");
        sq_settop(v, top);
    }
}

// What the release hook of an instance with user memory saw.
struct ReleasedBlock {
    // Stays -1 if the hook never runs, which the size check then reports.
    SQInteger size = -1;
    bool zeroed = false;
};
ReleasedBlock released;

// Each release overwrites the record, so the test sees the last one. One nonzero byte after byte 0
// is enough to turn zeroed false for good.
SQInteger recordRelease(SQUserPointer p, SQInteger size)
{
    released.size = size;
    released.zeroed = true;
    for (SQInteger i = 1; i < size; ++i)  // byte 0 is written by the test
        released.zeroed = released.zeroed && static_cast<unsigned char *>(p)[i] == 0;
    return 1;
}

TEST_F(ScriptHost, ClassUserMemoryIsZeroedAlignedAndReleasedWithItsSize)
{
    released = ReleasedBlock();
    const SQInteger top = sq_gettop(v);
    sq_newclass(v, SQFalse);
    // The size has to be set before the first instance is created, because each instance's memory
    // is laid out from it.
    ASSERT_TRUE(SQ_SUCCEEDED(sq_setclassudsize(v, -1, 40)));
    sq_setreleasehook(v, -1, recordRelease);
    // Several rounds, so that a block reused after an earlier release is checked for zeroing and
    // alignment as well.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(SQ_SUCCEEDED(sq_createinstance(v, -1)));
        SQUserPointer up = nullptr;
        ASSERT_TRUE(SQ_SUCCEEDED(sq_getinstanceup(v, -1, &up, nullptr)));
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(up) % 16, 0u);
        // Leaves a mark in the block, so memory is dirty when it is released; the hook skips this
        // byte.
        static_cast<unsigned char *>(up)[0] = 0xAB;
        // Drops the only reference to the instance, which releases it and runs the hook before the
        // next one is created.
        sq_poptop(v);
    }
    sq_settop(v, top);
    sq_collectgarbage(v);
    // The hook gets the size that was asked for, 40, although the blocks are aligned to 16 bytes.
    EXPECT_EQ(released.size, 40);
    EXPECT_TRUE(released.zeroed);
}

}  // namespace
