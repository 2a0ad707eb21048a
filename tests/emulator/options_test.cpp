// The emulator's command line: values stored, bad values named, --help made
// from the same table as the parser.
#include "emu_options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

using namespace emu;

namespace {

// Runs options_parse on args as main would receive them, with a program name in front as argv[0].
// The caller owns options and message, so a test can preset them and see what the parser changed.
ParseResult parse(std::initializer_list<const char*> args, Options& options, std::string& message) {
    std::vector<std::string> text{"n64-device-emu"};
    text.insert(text.end(), args.begin(), args.end());
    // The pointers are taken only once text is complete: growing the vector afterwards could move
    // the strings and leave argv dangling. An empty argument still works, as &arg[0] then refers
    // to its terminator.
    std::vector<char*> argv;
    for (std::string& arg : text)
        argv.push_back(&arg[0]);
    // argv ends with a null pointer as in main, but the count passed on is text.size(), which
    // leaves it out.
    argv.push_back(nullptr);
    return options_parse(static_cast<int>(text.size()), argv.data(), options, message);
}

}  // namespace

TEST(EmuOptions, ValuesAreStored) {
    Options o;
    std::string message;
    // The fields mean nothing unless parsing succeeded, so a failure ends the test here and prints
    // the parser's message.
    ASSERT_EQ(ParseResult::Run,
              parse({"/mnt/dev", "--rom", "a.z64", "--save-type", "eeprom16k", "--save", "s.eep", "--key",
                     "00112233445566ff", "--bootloader", "X2", "--reboot-delay", "0", "--rate", "0x400",
                     "--unplug-after-commands", "7", "--bad-bank", "17", "--bad-bank-reads", "2", "--never-bootloader",
                     "-v", "--daemon", "--identity=", "--save-resize", "--unplug-after-bytes", "0", "--bit-flips", "4096", "--seed", "9",
                     "--flashram-chip", "mn63f81", "--flashram-busy-ms", "0", "--flashram-stuck", "--link-stats"},
                    o, message))
        << message;
    EXPECT_EQ("/mnt/dev", o.mountpoint);
    EXPECT_EQ("a.z64", o.rom_path);
    EXPECT_EQ(SaveType::Eeprom16k, o.device.save_type);
    EXPECT_EQ("s.eep", o.device.save_path);
    // Sixteen hex digits make eight bytes, so the last pair, ff, lands in key[7].
    EXPECT_EQ(0xFF, o.device.key[7]);
    EXPECT_TRUE(o.device.start_in_bootloader);
    // The argument was only X2; the stored name has BOOT_N64 put in front.
    EXPECT_EQ("BOOT_N64X2", o.device.bootloader);
    EXPECT_EQ(0, o.device.reboot_delay_ms);
    // 0x400 is 4 * 256 = 1024: the rate may be written in hexadecimal.
    EXPECT_EQ(1024u, o.rate);
    EXPECT_EQ(7, o.device.unplug_after_commands);
    EXPECT_EQ(0, o.device.unplug_after_bytes);  // at once
    EXPECT_EQ(-1, o.device.fail_reads_after);   // off unless given
    EXPECT_TRUE(o.device.save_resize);
    // 17 is the highest bank accepted; the next test has 18 refused.
    EXPECT_EQ(17, o.device.bad_bank);
    EXPECT_EQ(2, o.device.bad_bank_reads);
    // The flag records that an identity was given, even an empty one as with --identity= here.
    EXPECT_TRUE(o.device.identity_override);
    EXPECT_EQ("", o.device.identity);
    EXPECT_TRUE(o.device.never_bootloader && o.verbose && o.daemon);
    EXPECT_EQ(4096u, o.device.bit_flips);
    EXPECT_EQ(9u, o.device.bit_flip_seed);
    EXPECT_EQ(FlashRamChip::Mn63f81, o.device.flashram.chip);
    EXPECT_EQ(0, o.device.flashram.busy_ms);
    EXPECT_TRUE(o.device.flashram.stuck && o.link_stats);
    Options defaults;
    EXPECT_EQ(FlashRamChip::Mx29l1100, defaults.device.flashram.chip);
    EXPECT_EQ(-1, defaults.device.flashram.busy_ms);  // the chip's own times
}

TEST(EmuOptions, BadCommandLines) {
    // Two rows sit right at a limit: +53C960F5AC369F0 has the correct length of 16, so only a look
    // at the characters can refuse it, and the long identity has 21 bytes, one too many. The
    // argument lists live as long as rows does; copying a row would not keep them alive any
    // longer.
    const struct {
        const char* name;
        std::initializer_list<const char*> args;
        ParseResult result;
        std::string message;  // empty: the usage is shown
    } rows[] = {
        {"help", {"--help"}, ParseResult::Help, ""},
        {"no mount point", {"--rom", "a.z64"}, ParseResult::Bad, ""},
        {"two mount points", {"/a", "/b"}, ParseResult::Bad, ""},
        {"unknown option", {"/a", "--bogus"}, ParseResult::Bad, ""},
        {"negative count", {"/a", "--unplug-after-bytes", "-1"}, ParseResult::Bad, "invalid byte count: -1"},
        {"bank past the flash", {"/a", "--bad-bank", "18"}, ParseResult::Bad, "invalid bank (0-17): 18"},
        {"short key", {"/a", "--key", "A53C"}, ParseResult::Bad, "invalid key (16 hex digits): A53C"},
        {"key with a sign", {"/a", "--key", "+53C960F5AC369F0"}, ParseResult::Bad,
         "invalid key (16 hex digits): +53C960F5AC369F0"},
        {"no bit flips", {"/a", "--bit-flips", "0"}, ParseResult::Bad, "invalid byte count (at least 1): 0"},
        {"save type", {"/a", "--save-type", "eeprom8k"}, ParseResult::Bad, "invalid save type: eeprom8k"},
        {"firmware", {"/a", "--firmware", "FW300"}, ParseResult::Bad,
         "invalid firmware name (N64_PCB03_FW and digits): FW300"},
        {"reboot delay", {"/a", "--reboot-delay", "600001"}, ParseResult::Bad, "invalid reboot delay: 600001"},
        {"FlashRAM chip", {"/a", "--flashram-chip", "mx29l1102"}, ParseResult::Bad,
         "invalid FlashRAM chip (mx29l1100, mx29l1101 or mn63f81): mx29l1102"},
        {"busy time", {"/a", "--flashram-busy-ms", "-1"}, ParseResult::Bad, "invalid busy time: -1"},
        {"empty label", {"/a", "--label", ""}, ParseResult::Bad, "invalid label: "},
        {"identity past 20 bytes", {"/a", "--identity", "N64_PCB03_FW312345678"}, ParseResult::Bad,
         "invalid identity (at most 20 bytes): N64_PCB03_FW312345678"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Options o;
        // The preset text proves that a usage error clears the message: where a row expects an
        // empty one, a parser that left it alone would fail.
        std::string message = "unchanged";
        EXPECT_EQ(row.result, parse(row.args, o, message));
        if (row.result == ParseResult::Bad) {
            EXPECT_EQ(row.message, message);
        }
    }
}

TEST(EmuOptions, HelpListsEveryOption) {
    const std::string help = options_usage();
    // Option and placeholder are searched for as one string, so a name listed without its argument
    // fails too.
    for (const char* option : {"--rom FILE", "--save-type TYPE", "--unplug-after-commands N", "-v, --verbose",
                               "--never-bootloader", "-h, --help", "--log FILE", "--save-resize", "open bus"})
        EXPECT_NE(std::string::npos, help.find(option)) << option;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line))
        EXPECT_LE(line.size(), 100u) << line;
}
