/*
 * Turns the command line into an Options value using one table that drives the parser, the error
 * messages and the help text alike. options_parse derives the getopt_long tables from its rows,
 * then hands each value to the matching row's function, which checks and stores it. options_load
 * is the second step, after a successful parse: it reads the ROM and makes the remaining paths
 * absolute. Parsing touches no files, so usage errors are reported before anything is read.
 */
#include "emu_options.h"

#include "option_parse.h"

#include "rom_image.h"

#include <getopt.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace emu {
namespace {

// One row of the command line. A row without a name is a heading in --help.
struct OptionSpec {
    // Null marks a heading, whose text is then in help. Both options_usage and options_parse test
    // for this before they use the other fields.
    const char* name;     // --name
    char short_name;      // -x, or 0
    const char* value;    // placeholder in --help; nullptr for a switch
    const char* help;
    // May be null for a switch only because its function returns true; options_parse builds the
    // error text from it whenever apply reports failure. A row with no apply at all, as for help,
    // ends parsing with ParseResult::Help.
    const char* what;     // names the value in "invalid WHAT: VALUE"
    // Stores the value (nullptr for a switch); false when it is not valid.
    bool (*apply)(Options& options, const char* value);
};

OptionSpec heading(const char* text) {
    return {nullptr, 0, nullptr, text, nullptr, nullptr};
}

// Reads two hex digits per byte, first pair into key[0], so "A53C..." starts with 0xA5, 0x3C. A
// bad digit further on returns false with the earlier bytes already replaced.
bool parse_key(const std::string& text, std::array<uint8_t, 8>& key) {
    if (text.size() != 16)
        return false;
    for (size_t i = 0; i < 8; ++i) {
        // strtoul would also take a leading space or sign, as in "+5", so both characters are
        // tested first. The cast is needed because isxdigit is undefined for negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(text[2 * i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[2 * i + 1])))
            return false;
        key[i] = static_cast<uint8_t>(std::strtoul(text.substr(2 * i, 2).c_str(), nullptr, 16));
    }
    return true;
}

// Takes only the two upper-case forms and leaves name untouched otherwise: "X2" becomes
// "BOOT_N64X2".
bool parse_bootloader(const std::string& text, std::string& name) {
    if (text != "X2" && text != "X3")
        return false;
    name = "BOOT_N64" + text;
    return true;
}

// A count for a fault option; the option stays off (-1) unless given.
bool parse_count(const char* text, int64_t& count) {
    // Parsed as unsigned so that a negative count, which means off in DeviceConfig, cannot be
    // given by hand. Values above INT64_MAX would turn negative in the cast and are refused.
    uint64_t n = 0;
    if (!option_parse_unsigned(text, n) || n > INT64_MAX)
        return false;
    count = static_cast<int64_t>(n);
    return true;
}

// Built on the first call and shared from then on. The order of rows sets the order of the help
// text, and a row's index is also part of its getopt code, so parser and lookup must use this same
// table. The functions capture nothing, which is what lets them be stored as plain pointers.
const std::vector<OptionSpec>& option_table() {
    static const std::vector<OptionSpec> table = {
        heading("Cartridge:"),
        {"rom", 0, "FILE",
         "ROM image (.z64, .v64 or .n64; order found from the first bytes); without it, DUMP.ROM reads open bus "
         "(each 16-bit word the low half of its address)",
         "ROM",
         [](Options& o, const char* v) { o.rom_path = v; return *v != '\0'; }},
        {"save-type", 0, "TYPE", "none|sram|eeprom4k|eeprom16k|flashram (default none)", "save type",
         [](Options& o, const char* v) { return save_type_parse(v, o.device.save_type); }},
        {"save", 0, "FILE", "save memory file: loaded when it exists (it must hold the save type's size), rewritten on "
         "every change", "save file",
         [](Options& o, const char* v) { o.device.save_path = v; return *v != '\0'; }},
        {"flashram-chip", 0, "CHIP", "FlashRAM chip that answers the ID read: mx29l1100 (default), mx29l1101, mn63f81",
         "FlashRAM chip (mx29l1100, mx29l1101 or mn63f81)",
         [](Options& o, const char* v) { return flashram_chip_parse(v, o.device.flashram.chip); }},
        {"flashram-busy-ms", 0, "N",
         "every FlashRAM program and erase is busy for N ms (default: program 1, sector erase 10, chip erase 50; "
         "0: at once)",
         "busy time",
         [](Options& o, const char* v) {
             uint64_t n = 0;
             // The limit of ten minutes also keeps the value well inside the range of int for the
             // cast below.
             if (!option_parse_unsigned(v, n) || n > 600000)
                 return false;
             o.device.flashram.busy_ms = static_cast<int>(n);
             return true;
         }},
        {"save-resize", 0, nullptr, "take a save file of another size (cut or padded at the first change)", nullptr,
         [](Options& o, const char*) { return o.device.save_resize = true; }},
        heading("Device:"),
        {"firmware", 0, "NAME", "running application release (default N64_PCB03_FW300)",
         "firmware name (N64_PCB03_FW and digits)",
         [](Options& o, const char* v) { o.device.firmware = v; return firmware_name_valid(v); }},
        {"bootloader", 0, "X2|X3", "start in the bootloader BOOT_N64X2 or BOOT_N64X3", "bootloader (X2 or X3)",
         [](Options& o, const char* v) {
             // --bootloader and --bootloader-id write the same name, so the later one wins:
             // "--bootloader X2 --bootloader-id X3" starts in BOOT_N64X3.
             o.device.start_in_bootloader = true;
             return parse_bootloader(v, o.device.bootloader);
         }},
        {"bootloader-id", 0, "X2|X3", "bootloader identity without starting in it (default X3)",
         "bootloader (X2 or X3)", [](Options& o, const char* v) { return parse_bootloader(v, o.device.bootloader); }},
        {"identity", 0, "TEXT", "firmware identity shown as it stands until the first restart (may be empty)",
         "identity (at most 20 bytes)",
         [](Options& o, const char* v) {
             // A separate flag is needed because an empty text is a valid identity and could not
             // be told from an option that was not given.
             o.device.identity_override = true;
             o.device.identity = v;
             // All 20 bytes may be used, one more than a firmware name may have, since the
             // identity is shown without needing a NUL.
             return o.device.identity.size() <= IDENTITY_SIZE;
         }},
        {"key", 0, "HEX", "device key, 16 hex digits (default A53C960F5AC369F0)", "key (16 hex digits)",
         [](Options& o, const char* v) { return parse_key(v, o.device.key); }},
        {"label", 0, "TEXT", "volume label / source name (default N64DUMPER)", "label",
         [](Options& o, const char* v) { o.label = v; return *v != '\0'; }},
        {"reboot-delay", 0, "MS", "restart time during which every access fails (default 1500)", "reboot delay",
         [](Options& o, const char* v) {
             uint64_t n = 0;
             if (!option_parse_unsigned(v, n) || n > 600000)
                 return false;
             o.device.reboot_delay_ms = static_cast<int>(n);
             return true;
         }},
        {"rate", 0, "BYTES_PER_S", "limit the transfer rate (default unlimited)", "rate",
         [](Options& o, const char* v) { return option_parse_unsigned(v, o.rate); }},
        heading("Faults:"),
        {"fail-reads-after", 0, "N", "reads of DUMP.ROM fail after N bytes served (0: all of them)", "byte count",
         [](Options& o, const char* v) { return parse_count(v, o.device.fail_reads_after); }},
        {"unplug-after-bytes", 0, "N", "the drive vanishes after N bytes of DUMP.ROM served (0: at the first read)",
         "byte count",
         [](Options& o, const char* v) { return parse_count(v, o.device.unplug_after_bytes); }},
        {"unplug-after-commands", 0, "N",
         "the drive vanishes after N commands carried out (0: at the first, not carried out)",
         "command count",
         [](Options& o, const char* v) { return parse_count(v, o.device.unplug_after_commands); }},
        {"bad-bank", 0, "J", "the checksum of flash bank J (0-17) never matches", "bank (0-17)",
         [](Options& o, const char* v) {
             uint64_t n = 0;
             // Banks count from 0, so 17 is the last one accepted and 18 is refused.
             if (!option_parse_unsigned(v, n) || n >= FLASH_BANKS)
                 return false;
             o.device.bad_bank = static_cast<int>(n);
             return true;
         }},
        {"bad-bank-reads", 0, "N", "... only for its first N checksum reads, then it reads true", "read count",
         [](Options& o, const char* v) { return parse_count(v, o.device.bad_bank_reads); }},
        {"flashram-stuck", 0, nullptr, "the FlashRAM stays busy for ever from its first program or erase on", nullptr,
         [](Options& o, const char*) { return o.device.flashram.stuck = true; }},
        {"never-bootloader", 0, nullptr, "restarts never enter the bootloader", nullptr,
         [](Options& o, const char*) { return o.device.never_bootloader = true; }},
        {"bit-flips", 0, "N", "one bit of every N bytes DUMP.ROM serves reads flipped, elsewhere on every pass",
         "byte count (at least 1)",
         [](Options& o, const char* v) { return option_parse_unsigned(v, o.device.bit_flips) && o.device.bit_flips > 0; }},
        {"seed", 0, "S", "where --bit-flips puts its flipped bits (default 1)", "seed",
         [](Options& o, const char* v) { return option_parse_unsigned(v, o.device.bit_flip_seed); }},
        heading("Other:"),
        {"daemon", 0, nullptr, "return once mounted and keep serving in the background (log: --log)", nullptr,
         [](Options& o, const char*) { return o.daemon = true; }},
        {"log", 0, "FILE", "append the log to FILE instead of stderr", "log file",
         [](Options& o, const char* v) { o.log_path = v; return *v != '\0'; }},
        {"link-stats", 0, nullptr, "log the bytes read and written through the three files when unmounting", nullptr,
         [](Options& o, const char*) { return o.link_stats = true; }},
        {"verbose", 'v', nullptr, "log every command carried out (warnings are always logged)", nullptr,
         [](Options& o, const char*) { return o.verbose = true; }},
        {"help", 'h', nullptr, "show this help", nullptr, nullptr},
    };
    return table;
}

// Breaks a help text into lines of at most HELP_WIDTH columns, the first
// starting at column `first`, the rest at column `indent`.
std::string help_wrapped(const std::string& help, size_t first, size_t indent) {
    // Counts columns from the left edge of the terminal, so the indent is part of the 100.
    constexpr size_t HELP_WIDTH = 100;
    std::string out;
    size_t column = first, at = 0;
    while (at < help.size()) {
        size_t end = help.find(' ', at);
        if (end == std::string::npos)
            end = help.size();
        const std::string word = help.substr(at, end - at);
        // At column 90 a 10-letter word would need 90 + 1 + 10 = 101 columns and moves to a new
        // line; at column 89 it just fits. The first test keeps a word that is too long by itself
        // from producing an empty line before it.
        if (column > indent && column + 1 + word.size() > HELP_WIDTH) {
            out += "\n" + std::string(indent, ' ');
            // The next word follows the indent directly; a space is added only between words on
            // the same line.
            column = indent;
        } else if (at > 0) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string options_usage() {
    std::string text =
        "Usage: n64-device-emu MOUNTPOINT [options]\n"
        "Mounts an emulated N64 dumper device (CMD.CMD, DUMP.ROM, K-DRIVER.DMP) at MOUNTPOINT\n"
        "and serves it until SIGINT or SIGTERM, then unmounts.\n";
    // Help texts start at this column when the option part leaves room for them.
    constexpr size_t HELP_COLUMN = 26;
    for (const OptionSpec& spec : option_table()) {
        if (!spec.name) {
            text += std::string("\n") + spec.help + "\n";
            continue;
        }
        std::string left = "  ";
        if (spec.short_name)
            left += std::string("-") + spec.short_name + ", ";
        left += std::string("--") + spec.name;
        if (spec.value)
            left += std::string(" ") + spec.value;
        // Keeps at least two spaces before the help text. "  --rom FILE" has 12 characters and
        // gets 14 spaces, while "  --unplug-after-commands N" has 27, already past the column, and
        // gets two, so its text starts at 29.
        left += left.size() + 1 < HELP_COLUMN ? std::string(HELP_COLUMN - left.size(), ' ') : "  ";
        text += left + help_wrapped(spec.help, left.size(), HELP_COLUMN) + "\n";
    }
    return text;
}

// Options are applied as they are met, so after Bad or Help the caller's options may be partly
// changed. An empty message with Bad means that the usage should be shown rather than a particular
// error.
ParseResult options_parse(int argc, char** argv, Options& options, std::string& message) {
    const std::vector<OptionSpec>& table = option_table();
    std::vector<struct option> long_options;
    std::string short_options;
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i].name)
            continue;
        const int has_arg = table[i].value ? required_argument : no_argument;
        // An option with a letter uses that letter as its code, so -v and --verbose arrive as the
        // same value. The others get 1000 plus their row, above any character code: rom in row 1
        // becomes 1001.
        const int code = table[i].short_name ? table[i].short_name : 1000 + static_cast<int>(i);
        long_options.push_back({table[i].name, has_arg, nullptr, code});
        if (table[i].short_name)
            short_options += std::string(1, table[i].short_name) + (table[i].value ? ":" : "");
    }
    // getopt_long finds the end of the array by this row of zeros.
    long_options.push_back({nullptr, 0, nullptr, 0});

    optind = 0;  // full rescan: the parser may run more than once in a process
    opterr = 1;  // getopt names an unknown option or a missing value itself
    int c;
    while ((c = getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr)) != -1) {
        const OptionSpec* spec = nullptr;
        // Undoes the coding above. A short_name of 0 cannot match by accident, since no row is
        // registered with code 0.
        for (size_t i = 0; i < table.size() && !spec; ++i)
            if (table[i].name && (c == table[i].short_name || c == 1000 + static_cast<int>(i)))
                spec = &table[i];
        // getopt returns '?' for an unknown option or a missing value, and no row has that code.
        if (!spec) {
            message.clear();  // getopt has named the fault: show the usage
            return ParseResult::Bad;
        }
        // Help ends the scan at once, so mistakes further along the line are not reported and a
        // missing mount point does not matter.
        if (!spec->apply)
            return ParseResult::Help;
        // optarg is null for a switch, which is why the message below tests it. A bad rate of
        // "abc" gives "invalid rate: abc".
        if (!spec->apply(options, optarg)) {
            message = std::string("invalid ") + spec->what + ": " + (optarg ? optarg : "");
            return ParseResult::Bad;
        }
    }
    // Exactly one argument must remain after the options, so both a missing and a second mount
    // point are refused.
    if (optind + 1 != argc) {
        message.clear();
        return ParseResult::Bad;
    }
    options.mountpoint = argv[optind];
    return ParseResult::Run;
}

// Run after options_parse has succeeded and before the device is built from options.device, since
// the ROM bytes are filled in here. It returns false only when the ROM cannot be read.
bool options_load(Options& options, std::string& error) {
    if (!options.rom_path.empty()) {
        if (!file_read_all(options.rom_path, options.device.rom, error))
            return false;
        // The bus copies ROM bytes out as they are stored, so the image has to be in big-endian
        // order before the device gets it.
        rom_order_convert(options.device.rom, rom_order_detect(options.device.rom));
    }
    // A daemon changes to "/", and unmounting names the mount point again
    // at the end: neither path may depend on the folder we started in.
    for (std::string* path : {&options.device.save_path, &options.mountpoint, &options.log_path}) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(*path, ec);
        // An empty path must stay empty, because for the save file it means that nothing is kept
        // on disk. If the folder cannot be resolved the path stays as given. Started in /tmp,
        // "saves/../a.sav" becomes "/tmp/a.sav"; this works on the text alone and does not follow
        // symbolic links.
        if (!path->empty() && !ec)
            *path = absolute.lexically_normal().string();
    }
    return true;
}

}  // namespace emu
