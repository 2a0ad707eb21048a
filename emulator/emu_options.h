#pragma once
// The emulator's command line: one table of options (name, value, help text,
// how the value is stored) from which both the parser and --help are made.
// To add an option, add a row to OPTION_TABLE in emu_options.cpp.
#include "device_model.h"

#include <cstdint>
#include <string>

namespace emu {

struct Options {
    std::string mountpoint;
    std::string rom_path;
    std::string label = "N64DUMPER";
    uint64_t rate = 0;  // bytes per second, 0 = unlimited
    bool daemon = false;
    bool verbose = false;
    bool link_stats = false;  // log the bytes and requests of the link at unmount
    std::string log_path;  // empty: stderr
    DeviceConfig device;
};

enum class ParseResult { Run, Help, Bad };

// Fills `options` from the command line. Bad leaves the reason in `message`
// ("invalid rate: x"), or empty when the usage should be shown instead.
ParseResult options_parse(int argc, char** argv, Options& options, std::string& message);

// Makes the parsed options ready to serve: reads the ROM image into the
// device (in big-endian order) and makes the paths absolute. False with `error`.
bool options_load(Options& options, std::string& error);

// The --help text.
std::string options_usage();

}  // namespace emu
