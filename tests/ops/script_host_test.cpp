// The mapper script host against the emulator's device model in process:
// the failure table, the natives' argument and buffer checks, and the data
// they move.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "model_platform.h"
#include "ops/script_host.h"

namespace {

namespace fs = std::filesystem;

// The constructor fills the whole of memory with this value, the job's own buffer included, so a
// buffer byte that still reads 0xA5 may never have been written.
constexpr uint8_t GUARD = 0xA5; // fills the bytes after the job's buffer

// Stands in for the owner of a script run: it lends the host a buffer and records what comes back.
// The buffer pointer points into this object's own vector, so a copied job would still point at
// the memory of the first one; the tests build each job in place.
struct TestJob : ScriptJob {
    std::string path;
    // logText and logLine both append here, one element per call, so the order across the two is
    // kept and a newline inside a call stays part of its element.
    std::vector<std::string> lines;
    // One pair of done and total for each progress call, oldest first. Tests read the last pair
    // for the final state, or the whole list for the step sizes.
    std::vector<std::pair<int, int>> steps;
    std::vector<uint8_t> memory;
    int vmSets = 0;

    // The vector gets 4096 bytes more than the host is told about. With size 4096 it holds 8192
    // bytes, and bytes 4096 to 8191 are the guard that guardIntact checks.
    TestJob(OperationKind kind, int32_t size, const std::string &script)
        : path(script), memory(size_t(size) + 4096, GUARD)
    {
        mode = kind;
        // ROM and save operations share this one constructor, so both sizes get the same value,
        // whichever of them the operation goes by.
        romSize = size;
        ramSize = size;
        buffer = memory.data();
        // Must be the size without the guard. If it were memory.size(), the host would count the
        // guard as usable space and guardIntact would have nothing left to look at.
        bufferSize = size;
    }
    std::string scriptFile() const override { return path; }
    void logText(const char *text) override { lines.push_back(text); }
    void logLine(const std::string &text) override { lines.push_back(text); }
    void progress(int done, int total) override { steps.push_back({done, total}); }
    // Counts the calls that hand over an engine. A call with a null pointer adds 0, so clearing
    // the engine at the end of a run does not disturb the count.
    void scriptVmSet(HSQUIRRELVM vm) override { vmSets += vm != nullptr; }
    // The default of 0 means no cancel at all; without that first test a fresh job, whose cursor
    // has not moved, would already count as cancelled.
    bool cancelPending() const override { return cancelAt > 0 && cursor >= cancelAt; }
    int32_t cancelAt = 0; // a cancel is pending once the cursor got here

    // Looks from the first byte after the buffer to the end of memory. An overrun shows unless the
    // bytes it stored were themselves 0xA5.
    bool guardIntact() const
    {
        for (size_t i = size_t(bufferSize); i < memory.size(); ++i)
            if (memory[i] != GUARD)
                return false;
        return true;
    }
    // Joins the lines for substring searches and failure messages. A line that carries its own
    // newline is followed by an empty one here, so exact comparisons use lines instead.
    std::string log() const
    {
        std::string all;
        for (const std::string &line : lines)
            all += line + "\n";
        return all;
    }
};

// Within a 4 KiB page the values step by 7, and the page number is added on top. Offset 0 of page
// 0 is 0 and offset 0 of page 1 is 1 (4096 * 7 is a multiple of 256), so data taken from a
// neighbouring page does not compare equal.
std::vector<uint8_t> rom_pattern(size_t size)
{
    std::vector<uint8_t> rom(size);
    for (size_t i = 0; i < size; ++i)
        rom[i] = uint8_t(i * 7 + (i >> 12));
    return rom;
}

// Holds one device model and a folder of scripts for a test. A test calls device() first if its
// script is to reach a cartridge, then writes scripts with script() and runs them through a
// TestJob.
class ScriptHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = temp.path();
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the platform lets go of the model
        // while the model still exists.
        ModelPlatform::uninstall();
    }

    // Starts a fresh device; false when discovery or the init failed.
    bool device(emu::DeviceConfig config)
    {
        // The configuration came in by value and only that copy is moved from, so a test can go on
        // comparing against its own config.rom afterwards.
        model = std::make_unique<emu::DeviceModel>(std::move(config));
        return ModelPlatform::install(*model);
    }

    // Writes the source to a new numbered file (s1.nut, s2.nut and so on) and returns its path, so
    // rows in one test do not overwrite each other's scripts.
    std::string script(const std::string &source)
    {
        const fs::path file = dir / ("s" + std::to_string(++scripts) + ".nut");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before the host opens it.
        std::ofstream(file) << source;
        return file.string();
    }

    TempFolder temp;
    fs::path dir;
    int scripts = 0;
    std::unique_ptr<emu::DeviceModel> model;
};

// Runs all rows against one device. The rows look at the return value, the log and the guard bytes
// and not at the data read, so what an earlier row did to the device's position does not matter.
TEST_F(ScriptHostTest, FailureTable)
{
    emu::DeviceConfig config;
    config.rom = rom_pattern(0x10000);
    ASSERT_TRUE(device(config));

    struct Row {
        const char *name;
        OperationKind mode;
        const char *source; // nullptr: the script file does not exist
        // Becomes the ROM size, the save size and the buffer size of the job, and so decides where
        // "transfer outside the buffer" begins: with 512, a second EEPROM block no longer fits.
        int32_t size;
        // A script that catches a native's error and returns normally counts as a success, as the
        // row "caught native error" shows.
        bool ok;
        std::vector<std::string> expect; // log lines that must appear, in this order (substrings)
        bool exact;                      // the log is exactly these lines
    } rows[] = {
        {"unknown mode", OP_FLASH_ROM, "function cpu_dump(d, s, t) {}", 4096, false, {"Unknow operate!"}, true},
        {"missing script", OP_DUMP_ROM, nullptr, 4096, false, {"dump core script error\n"}, true},
        {"not compiling", OP_DUMP_ROM, "function cpu_dump(d, s, t) {", 4096, false, {"dump core script error\n"}, false},
        {"failing top level", OP_DUMP_ROM, "throw \"top\";", 4096, false, {"top", "dump core script error\n"}, false},
        {"suspending top level", OP_DUMP_ROM, "suspend(1); function cpu_dump(d, s, t) {}", 4096, false,
         {"dump core script error\n",
          "The script called suspend() while it loaded; nothing resumes it, so it was stopped."}, true},
        {"suspending entry function", OP_DUMP_ROM, "function cpu_dump(d, s, t) { suspend(1); print(\"after\"); }",
         4096, false,
         {"Start dump rom...", "Dump rom finish.",
          "The script called suspend() in cpu_dump; nothing resumes it, so the operation stopped there."}, true},
        {"recursion without end", OP_DUMP_ROM, "function f(n) { return f(n + 1) + 1; } function cpu_dump(d, s, t) { f(0); }",
         4096, false,
         {"Start dump rom...", "\nAN ERROR HAS OCCURED [stack overflow]\n",
          "The script's calls nested too deeply (a function that calls itself without end?), so it was stopped.",
          "Dump rom finish."}, true},
        {"memory filled", OP_DUMP_ROM,
         "function cpu_dump(d, s, t) { local t = {}; for (local i = 0; ; i++) t[i] <- \"value \" + i; }", 4096,
         false, {"Start dump rom...", "AN ERROR HAS OCCURED [not enough memory]", "Dump rom finish."}, false},
        {"no entry function", OP_DUMP_ROM, "function save_dump(d, s, t) {}", 4096, false,
         {"Start dump rom...", "Dump rom finish."}, true},
        {"native exception", OP_DUMP_ROM, "function cpu_dump(d, s, t) { cpu_read(d, 0x10000000); }", 4096, false,
         {"Start dump rom...", "argument number error", "Dump rom finish."}, false},
        {"float length", OP_DUMP_ROM, "function cpu_dump(d, s, t) { cpu_read(d, 0x10000000, 4096.0); }", 4096,
         false, {"argument type error"}, false},
        {"float address", OP_READ_SAVE, "function save_dump(d, s, t) { eep_read(d, 0.0, 1); }", 512, false,
         {"argument type error"}, false},
        {"not a userpointer", OP_DUMP_ROM, "function cpu_dump(d, s, t) { cpu_read(0, 0x10000000, 4096); }", 4096,
         false, {"1st argument must be d (userpointer)"}, false},
        {"read past the buffer", OP_DUMP_ROM, "function cpu_dump(d, s, t) { cpu_read(d, 0x10000000, s + 1024); }",
         4096, false, {"transfer outside the buffer"}, false},
        {"second read past the end", OP_DUMP_ROM,
         "function cpu_dump(d, s, t) { cpu_read(d, 0x10000000, s); cpu_read(d, 0x10000000, 1024); }", 4096, false,
         {"transfer outside the buffer"}, false},
        {"negative length", OP_DUMP_ROM, "function cpu_dump(d, s, t) { cpu_read(d, 0x10000000, -1); }", 4096, false,
         {"transfer outside the buffer"}, false},
        {"EEPROM block past the buffer", OP_READ_EEPROM_512,
         "function save_dump(d, s, t) { eep_read(d, 0, 0); eep_read(d, 0, 1); }", 512, false,
         {"transfer outside the buffer"}, false},
        {"write native in a read", OP_DUMP_ROM, "function cpu_dump(d, s, t) { cpu_write(d, 0x08000000, 512); }",
         4096, false, {"cpu_write"}, false},
        {"read native in a write", OP_WRITE_EEPROM_512, "function save_write(d, s, t) { eep_read(d, 0, 0); }", 512,
         false, {"eep_read"}, false},
        {"caught native error", OP_DUMP_ROM,
         "function cpu_dump(d, s, t) { try { cpu_read(d, 1); } catch (e) { print(\"caught \" + e); } }", 4096, true,
         {"Start dump rom...", "caught argument number error", "Dump rom finish."}, true},
        {"sizes passed twice", OP_READ_EEPROM_LARGE, "function save_dump(d, s, t) { print(s + \" \" + t); }", 2048,
         true, {"Start dump save...", "2048 2048", "Dump save finish."}, true},
        {"long print is cut", OP_WRITE_SAVE,
         "function save_write(d, s, t) { local x = \"\"; for (local i = 0; i < 2000; i++) x += \"x\"; print(x); }",
         4096, true, {"Start write save...", std::string(1023, 'x'), "Write save finish."}, true},
        {"word write with two arguments", OP_READ_SAVE,
         "function save_dump(d, s, t) { cpu_write_word(d, 0x08010000); }", 512, false, {"argument number error"},
         false},
        {"word read at a float", OP_WRITE_FLASHRAM, "function flashram_write(d, s, t) { cpu_read_word(d, 0.0, 0); }",
         512, false, {"argument type error"}, false},
        {"word read without d", OP_READ_EEPROM_512, "function save_dump(d, s, t) { cpu_read_word(1, 2, 3); }", 512,
         false, {"1st argument must be d (userpointer)"}, false},
        {"word natives only in save operations", OP_DUMP_ROM,
         "function cpu_dump(d, s, t) { cpu_write_word(d, 0x08010000, 0); }", 4096, false, {"cpu_write_word"}, false},
        {"FlashRAM entry functions", OP_READ_FLASHRAM,
         "function save_dump(d, s, t) { print(\"sram\"); } function flashram_dump(d, s, t) { print(s); }", 4096,
         true, {"Start dump save...", "4096", "Dump save finish."}, true},
        {"io library present", OP_DUMP_ROM, "function cpu_dump(d, s, t) { print(typeof file); }", 4096, true,
         {"class"}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // For a null source the path names a file that nothing creates in the test's folder, so
        // opening it fails.
        TestJob job(row.mode, row.size, row.source ? script(row.source) : (dir / "missing.nut").string());
        EXPECT_EQ(run_mapper_script(&job), row.ok) << job.log();
        // An exact row compares element by element, so a trailing newline counts: "dump core
        // script error" is expected with one and "Unknow operate!" without. The other rows allow
        // extra lines, such as a call stack, around the expected ones.
        if (row.exact) {
            EXPECT_EQ(job.lines, row.expect) << job.log();
        } else {
            // Index of the first line not yet searched. It moves past each match, so the
            // expectations must be met in order and one log line cannot satisfy two of them.
            size_t at = 0;
            for (const std::string &want : row.expect) {
                auto it = std::find_if(job.lines.begin() + long(at), job.lines.end(),
                                       [&](const std::string &line) { return line.find(want) != std::string::npos; });
                // Has to be an assertion that leaves the test: with no match, the index worked out
                // below would lie past the end of the lines.
                ASSERT_NE(it, job.lines.end()) << "missing '" << want << "' in\n" << job.log();
                at = size_t(it - job.lines.begin()) + 1;
            }
        }
        // Matters most for the rows that ask for too much. A read of s + 1024 into a 4096-byte
        // buffer would spill 1024 bytes into the guard if it were carried out before being
        // refused.
        EXPECT_TRUE(job.guardIntact());
        // A missing or broken script still expects 1: the engine is handed over before the script
        // is loaded.
        EXPECT_EQ(job.vmSets, row.mode == OP_FLASH_ROM ? 0 : 1); // no engine for an unknown mode
    }
}

TEST_F(ScriptHostTest, ReadNativesMoveTheCartridgeBytes)
{
    emu::DeviceConfig config;
    config.rom = rom_pattern(0x1400000); // 20 MiB: longer than one window
    config.save_type = emu::SaveType::Eeprom16k;
    ASSERT_TRUE(device(config));
    std::vector<uint8_t> eeprom(2048);
    // Fills each 512-byte block with its number plus one, so a single byte tells which block was
    // read: block 0 holds 1 and block 3 holds 4.
    for (size_t i = 0; i < eeprom.size(); ++i)
        eeprom[i] = uint8_t(i / 512 + 1);

    struct Row {
        const char *name;
        const char *call; // body of cpu_dump
        int32_t size;
        int32_t cursor;   // after the call
        // May be less than the cursor. After the 32 one-byte reads the cursor stands at 32, but
        // the row compares just the first byte with the ROM.
        size_t romBytes;  // the buffer then starts with this much of the ROM
    } rows[] = {
        {"the length is capped at the window", "cpu_read(d, 0x10000000, 0x1000000);", 0x1000000, 0xC00000, 0xC00000},
        // Reads under 1024 bytes go through the bounce buffer: the cursor
        // moves by what reached the job's buffer, never by the 1024 read.
        {"a short read moves by its length", "cpu_read(d, 0x10000000, 512);", 4096, 512, 512},
        {"one byte", "cpu_read(d, 0x10000000, 1);", 4096, 1, 1},
        {"nothing", "cpu_read(d, 0x10000000, 0);", 4096, 0, 0},
        {"32 one-byte reads", "for (local i = 0; i < 32; i++) cpu_read(d, 0x10000000 + i, 1);", 32768, 32, 1},
        {"the cursor stops at the end", "cpu_read(d, 0x10000000, 512);", 512, 512, 512},
        {"two pieces continue", "cpu_read(d, 0, 0xC00000); cpu_read(d, 0, 0x800000);", 0x1400000, 0x1400000,
         0x1400000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Starts the cartridge afresh for the row. In "two pieces continue" both calls pass
        // address 0, yet the second is expected to carry on at 0xC00000, so a position left by the
        // row before must not leak into this one.
        ASSERT_TRUE(init_cartridge());
        TestJob job(OP_DUMP_ROM, row.size, script(std::string("function cpu_dump(d, s, t) { ") + row.call + " }"));
        ASSERT_TRUE(run_mapper_script(&job)) << job.log();
        EXPECT_EQ(job.cursor, row.cursor);
        EXPECT_TRUE(std::equal(config.rom.begin(), config.rom.begin() + long(row.romBytes), job.memory.begin()));
        // Needs at least one progress report in every row, including the read of length 0, which
        // is expected to report 0 of 4096.
        EXPECT_EQ(job.steps.back(), std::make_pair(int(row.cursor), int(row.size)));
        EXPECT_TRUE(job.guardIntact());
    }

    // EEPROM: the address is ignored, the block is taken AND 3, each block moves the cursor 512.
    TestJob write(OP_WRITE_EEPROM_LARGE, 2048,
                  script("function save_write(d, s, t) { for (local b = 0; b < 4; b++) eep_write(d, 77, b); }"));
    // Fills the job's buffer with the four blocks to be written; the script's loop then sends them
    // in order, the cursor choosing the source of each.
    std::copy(eeprom.begin(), eeprom.end(), write.memory.begin());
    ASSERT_TRUE(run_mapper_script(&write)) << write.log();
    EXPECT_EQ(model->save_memory(), eeprom);
    // Block 5 AND 3 is block 1, whose bytes are 2. The cursor, not the block number, decides where
    // a block lands, so block 1 goes to offset 0 and block 2 to offset 512 of the 1024-byte
    // buffer.
    TestJob read(OP_READ_EEPROM_LARGE, 1024, script("function save_dump(d, s, t) { eep_read(d, 9, 5); eep_read(d, 0, 2); }"));
    ASSERT_TRUE(run_mapper_script(&read)) << read.log();
    EXPECT_EQ(read.cursor, 1024);
    EXPECT_EQ(read.memory[0], 2);   // block 5 is block 1
    EXPECT_EQ(read.memory[512], 3); // block 2
    EXPECT_EQ(read.steps, (std::vector<std::pair<int, int>>{{512, 1024}, {1024, 1024}}));
}

// A long read reaches the device in steps of 1 MiB, each reported; the
// window then stands where one long read would have left it.
TEST_F(ScriptHostTest, LongReadsGoInSteps)
{
    const int32_t MiB = 1 << 20;
    emu::DeviceConfig config;
    config.rom = rom_pattern(0x1000000);
    ASSERT_TRUE(device(config));

    struct Row {
        const char *name;
        const char *call; // body of cpu_dump
        int32_t size;
        std::vector<int> steps; // the cursor after each progress report
    } rows[] = {
        {"a whole window", "cpu_read(d, 0x10000000, 0xC00000);", 0xC00000,
         {MiB, 2 * MiB, 3 * MiB, 4 * MiB, 5 * MiB, 6 * MiB, 7 * MiB, 8 * MiB, 9 * MiB, 10 * MiB, 11 * MiB, 12 * MiB}},
        {"a short tail joins the last step", "cpu_read(d, 0, 2 * 1048576 + 100); cpu_read(d, 0, 1948);",
         3 * MiB - 1048576 + 2048, {MiB, 2 * MiB + 100, 2 * MiB + 2048}},
        {"one step and its tail", "cpu_read(d, 0, 1048576 + 1000);", MiB + 1000, {MiB + 1000}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(init_cartridge());
        TestJob job(OP_DUMP_ROM, row.size, script(std::string("function cpu_dump(d, s, t) { ") + row.call + " }"));
        ASSERT_TRUE(run_mapper_script(&job)) << job.log();
        // Only the cursor values are compared. For a read of 2 MiB + 100 they are 1 MiB and then 2
        // MiB + 100: the last 100 bytes travel with the second step and get no report of their
        // own. The read of 1948 that follows ends at 2 MiB + 2048.
        std::vector<int> steps;
        for (const auto &step : job.steps)
            steps.push_back(step.first);
        EXPECT_EQ(steps, row.steps);
        // Compares the full size, so a gap or an overlap where two steps or two calls meet would
        // show.
        EXPECT_TRUE(std::equal(job.memory.begin(), job.memory.begin() + row.size, config.rom.begin()));
    }

    // A cancel between two steps ends the read there.
    ASSERT_TRUE(init_cartridge());
    TestJob job(OP_DUMP_ROM, 0xC00000, script("function cpu_dump(d, s, t) { cpu_read(d, 0x10000000, s); }"));
    // cancelPending turns true when the second of the twelve steps has moved the cursor to 2 MiB,
    // so the remaining ten must not run and the cursor must stay there.
    job.cancelAt = 2 * MiB;
    EXPECT_FALSE(run_mapper_script(&job));
    EXPECT_EQ(job.cursor, 2 * MiB);
    EXPECT_NE(job.log().find("cancelled"), std::string::npos) << job.log();
}

// The bus is big-endian: a word goes out high byte first at the lowest
// address, and comes back the same way; the buffer and cursor stay.
TEST_F(ScriptHostTest, WordNativesMoveBigEndianWords)
{
    emu::DeviceConfig config;
    config.save_type = emu::SaveType::Sram;
    ASSERT_TRUE(device(config));
    TestJob job(OP_WRITE_SAVE, 4096,
                script("function save_write(d, s, t) { cpu_write_word(d, 0x08000010, 0x8899AABB);"
                       " print(cpu_read_word(d, 0x08000010, 0) + \" \" + cpu_read_word(d, 0x08000008, 2)); }"));
    ASSERT_TRUE(run_mapper_script(&job)) << job.log();
    // The address 0x08000010 in the script is offset 0x10 of the save memory, and the four bytes
    // are checked in memory order, apart from what cpu_read_word returns.
    EXPECT_EQ(std::vector<uint8_t>(model->save_memory().begin() + 0x10, model->save_memory().begin() + 0x14),
              (std::vector<uint8_t>{0x88, 0x99, 0xAA, 0xBB}));
    // The script prints a signed 32-bit number, so 0x8899AABB appears as -2003195205. It must
    // appear twice: the third argument counts words of four bytes, so 0x08000008 with 2 reaches
    // the same 0x08000010 as the first read.
    EXPECT_NE(job.log().find(std::to_string(int32_t(0x8899AABB)) + " " + std::to_string(int32_t(0x8899AABB))),
              std::string::npos)
        << job.log();
    EXPECT_EQ(job.cursor, 0);
    EXPECT_TRUE(job.steps.empty());
    EXPECT_TRUE(job.guardIntact());
    EXPECT_TRUE(job.writeStarted); // a command in a write may erase: the save may differ from here on
}

// Installs no device and builds no job, so loading the script has to be enough for the answer.
// Missing means the script loaded but has no function of that name, even if the name holds a
// number; NotLoaded means it could not be loaded at all.
TEST_F(ScriptHostTest, FunctionCheckLoadsTheScriptOnly)
{
    const struct {
        const char *name;
        const char *source;
        ScriptFunction found;
    } rows[] = {
        {"defined", "function flashram_dump(d, s, t) {}", ScriptFunction::Defined},
        {"missing", "function save_dump(d, s, t) {}", ScriptFunction::Missing},
        {"not a function", "flashram_dump <- 3;", ScriptFunction::Missing},
        {"does not compile", "function flashram_dump(d, s, t) {", ScriptFunction::NotLoaded},
        {"top level touches the cartridge", "cpu_read(0, 0, 512); function flashram_dump(d, s, t) {}",
         ScriptFunction::NotLoaded},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(script_function_check(script(row.source), "flashram_dump"), row.found);
    }
    // A file that does not exist counts as not loaded, the same answer as for a script that does
    // not compile.
    EXPECT_EQ(script_function_check((dir / "missing.nut").string(), "flashram_dump"), ScriptFunction::NotLoaded);
}

// Stops the device at a chosen point and checks the short report, then checks that a fault in the
// script itself still gets the long one.
TEST_F(ScriptHostTest, DeviceFailuresFailTheScript)
{
    struct Row {
        const char *name;
        // A row sets one of the two limits and leaves the other at -1. With 8192, the first read
        // of 8192 bytes uses up the allowance and the second one fails.
        int64_t failReadsAfter;
        int64_t unplugAfterCommands;
        OperationKind mode;
        const char *source;
        const char *error;
        int32_t bytes; // moved before the device stopped
    } rows[] = {
        {"read fault mid-dump", 8192, -1, OP_DUMP_ROM,
         "function cpu_dump(d, s, t) { cpu_read(d, 0, 8192); cpu_read(d, 0, 8192); }", "device read error", 8192},
        {"drive gone before an SRAM write", -1, 1, OP_WRITE_SAVE,
         "function save_write(d, s, t) { cpu_write(d, 0x08000000, s); }", "device write error", 0},
        {"drive gone before an EEPROM write", -1, 1, OP_WRITE_EEPROM_512,
         "function save_write(d, s, t) { eep_write(d, 0, 0); }", "device write error", 0},
        {"drive gone before an EEPROM read", -1, 1, OP_READ_EEPROM_512,
         "function save_dump(d, s, t) { eep_read(d, 0, 0); }", "device read error", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row together with its device, because a model that has been
        // unplugged or has run out of reads cannot serve the next row.
        emu::DeviceConfig config;
        config.rom = rom_pattern(0x10000);
        config.save_type = emu::SaveType::Sram;
        config.fail_reads_after = row.failReadsAfter;
        config.unplug_after_commands = row.unplugAfterCommands; // the init is the first
        ASSERT_TRUE(device(config));
        // A dump gets 16384 bytes so that both reads of 8192 fit. The second then fails at the
        // device and not at the buffer check, which would give a different error.
        TestJob job(row.mode, row.mode == OP_DUMP_ROM ? 16384 : 512, script(row.source));
        EXPECT_FALSE(run_mapper_script(&job));
        // The report's first line, then the plain line; no call stack.
        const std::string stopped = "The device stopped answering after " + std::to_string(row.bytes) + " bytes.";
        const std::string log = job.log();
        EXPECT_NE(log.find(std::string("AN ERROR HAS OCCURED [") + row.error + "]"), std::string::npos) << log;
        EXPECT_LT(log.find(row.error), log.find(stopped)) << log;
        EXPECT_EQ(log.find("CALLSTACK"), std::string::npos) << log;
        EXPECT_EQ(log.find("LOCALS"), std::string::npos) << log;
    }

    // Any other runtime error keeps the whole report.
    emu::DeviceConfig config;
    config.rom = rom_pattern(0x10000);
    ASSERT_TRUE(device(config));
    // The device is healthy here and the error comes from the script's own throw, so the log must
    // keep the call stack and must not say that the device stopped.
    TestJob job(OP_DUMP_ROM, 4096, script("function cpu_dump(d, s, t) { local n = 1; throw \"script fault\"; }"));
    EXPECT_FALSE(run_mapper_script(&job));
    EXPECT_NE(job.log().find("CALLSTACK"), std::string::npos) << job.log();
    EXPECT_EQ(job.log().find("stopped answering"), std::string::npos) << job.log();
}

} // namespace
