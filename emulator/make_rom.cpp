// n64-make-rom: writes a synthetic cartridge image whose header, boot code
// CRC-32 and header checksums look like those of a real cartridge.
#include "rom_builder.h"
#include "option_parse.h"
#include "rom_image.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void usage(FILE* out) {
    std::fprintf(out,
        "Usage: n64-make-rom OUT --size BYTES [options]\n"
        "  --size BYTES          image size (a multiple of 4, at least 4096; 0x hex accepted)\n"
        "  --name TEXT           internal name at 0x20, up to 20 bytes (default EMULATED CARTRIDGE)\n"
        "  --game-code XXXX      game code at 0x3B (default NEME)\n"
        "  --cic 6101|6102|6103|6105|6106|7102  boot chip (default 6102)\n"
        "  --seed N              seed of the pseudo-random body (default 1)\n"
        "  --key CRC1:CRC2       write these header checksums (hex) instead of computing them\n"
        "  --order z64|v64|n64   byte order of the file (default z64)\n");
}

// Empty text is refused up front because strtoul would return 0 with `end` already on the
// terminator, and the last test would pass. Eight hex digits reach at most 0xFFFFFFFF, so the cast
// drops nothing from them.
bool parse_hex32(const std::string& text, uint32_t& value) {
    if (text.empty() || text.size() > 8)
        return false;
    char* end = nullptr;
    value = static_cast<uint32_t>(std::strtoul(text.c_str(), &end, 16));
    return *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // Values from 1000 up lie above every character code, so none can collide with 'h' or the '?'
    // that getopt_long returns for a bad option.
    enum { OPT_SIZE = 1000, OPT_NAME, OPT_GAME_CODE, OPT_CIC, OPT_SEED, OPT_KEY, OPT_ORDER };
    static const struct option long_options[] = {
        {"size", required_argument, nullptr, OPT_SIZE},
        {"name", required_argument, nullptr, OPT_NAME},
        {"game-code", required_argument, nullptr, OPT_GAME_CODE},
        {"cic", required_argument, nullptr, OPT_CIC},
        {"seed", required_argument, nullptr, OPT_SEED},
        {"key", required_argument, nullptr, OPT_KEY},
        {"order", required_argument, nullptr, OPT_ORDER},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    emu::RomSpec spec;
    emu::RomOrder order = emu::RomOrder::BigEndian;
    bool have_size = false;
    uint64_t n = 0;
    int c;
    // Returns the exit status, so a case can report and leave main in one statement.
    auto bad = [](const char* what, const char* value) {
        std::fprintf(stderr, "n64-make-rom: invalid %s: %s\n", what, value);
        return 2;
    };
    while ((c = getopt_long(argc, argv, "h", long_options, nullptr)) != -1) {
        switch (c) {
        case OPT_SIZE:
            // The limit, 252 MiB, is tested on the 64-bit value: after the cast 0x100001000 would
            // pass as 0x1000. The lower bound and the multiple of 4 are left to rom_build.
            if (!emu::option_parse_unsigned(optarg, n) || n > 0xFC00000) return bad("size", optarg);
            spec.size = static_cast<uint32_t>(n);
            have_size = true;
            break;
        case OPT_NAME: spec.name = optarg; break;
        case OPT_GAME_CODE: spec.game_code = optarg; break;
        case OPT_CIC:
            if (!emu::option_parse_unsigned(optarg, n)) return bad("CIC", optarg);
            spec.cic = static_cast<int>(n);
            break;
        case OPT_SEED:
            if (!emu::option_parse_unsigned(optarg, spec.seed)) return bad("seed", optarg);
            break;
        case OPT_KEY: {
            const std::string text = optarg;
            const size_t colon = text.find(':');
            // The npos test has to come first, since npos + 1 wraps to 0 and the second substr
            // would then take the whole text. A second colon lands in the right half and fails
            // there as a non-hex character.
            if (colon == std::string::npos || !parse_hex32(text.substr(0, colon), spec.key_crc1) ||
                !parse_hex32(text.substr(colon + 1), spec.key_crc2))
                return bad("key (CRC1:CRC2 in hex)", optarg);
            // A flag is needed because 0:0 is itself an accepted key, so zero values cannot mean
            // "compute them".
            spec.fixed_key = true;
            break;
        }
        case OPT_ORDER:
            if (!emu::rom_order_parse(optarg, order)) return bad("order", optarg);
            break;
        case 'h': usage(stdout); return 0;
        default: usage(stderr); return 2;
        }
    }
    // Exactly one operand, OUT, must remain after the options.
    if (optind + 1 != argc || !have_size) {
        usage(stderr);
        return 2;
    }

    std::vector<uint8_t> image;
    std::string error;
    if (!emu::rom_build(spec, image, error)) {
        std::fprintf(stderr, "n64-make-rom: %s\n", error.c_str());
        return 2;
    }
    // Conversion comes last because rom_build lays out and sums big-endian bytes. The size is
    // already a multiple of 4, so no padding is added; for v64 the opening 80 37 12 40 becomes 37
    // 80 40 12.
    emu::rom_order_convert(image, order);
    if (!emu::file_write_atomic(argv[optind], image, error)) {
        std::fprintf(stderr, "n64-make-rom: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
