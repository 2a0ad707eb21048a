/*
 * Converts a save between the cartridge's byte order and the layouts of emulator save files, all
 * in memory. area_get() maps a format and save type to a place, byte order and filler;
 * save_format_check() adds the size rules. Loading and storing both pass that check first, which
 * is why they can then use the area without testing it again. An empty error string is the success
 * signal, and on failure the returned vector is empty.
 */
#include "ops/save_format.h"

#include <algorithm>
#include <cctype>

#include "device/cart_types.h"

namespace {

constexpr size_t EEP_SMALL = 0x200;  // 4 Kbit EEPROM
constexpr size_t EEP_LARGE = 0x800;  // 16 Kbit EEPROM
constexpr size_t SRA_SIZE = 0x8000;
constexpr size_t FLA_SIZE = 0x20000;

// The .srm container: EEPROM, four controller paks, SRAM, FlashRAM.
constexpr size_t SRM_EEPROM_AT = 0;
constexpr size_t SRM_PAK_AT = 0x800;
constexpr size_t SRM_PAK_SIZE = 0x8000;
constexpr size_t SRM_PAKS = 4;
constexpr size_t SRM_SRAM_AT = 0x20800;
constexpr size_t SRM_FLASH_AT = 0x28800;
// The parts follow each other without gaps: 0x800 + 4 * 0x8000 = 0x20800, + 0x8000 = 0x28800, +
// 0x20000 = 0x48800.
constexpr size_t SRM_SIZE = 0x48800;

// Empty chips as the emulators create them: an erased EEPROM or FlashRAM
// reads 0xFF, a new SRAM is cleared.
constexpr uint8_t EMPTY_EEPROM = 0xFF;
constexpr uint8_t EMPTY_SRAM = 0x00;
constexpr uint8_t EMPTY_FLASH = 0xFF;

// Where one save type lives in a file of a given format.
struct Area {
    size_t offset = 0;
    size_t size = 0;      // room for the save
    bool swapped = false; // 32-bit words byte-reversed
    uint8_t empty = 0;    // filler past the save
};

const char *type_name(int eepType)
{
    switch (eepType) {
    case EEP_SRAM: return "SRAM";
    case EEP_EEPROM: return "EEPROM";
    case EEP_FLASHRAM: return "FlashRAM";
    }
    return "unknown";
}

std::string ext_name(SaveFormat format)
{
    return format == SaveFormat::Raw ? "raw" : std::string(".") + save_format_name(format);
}

std::string bytes(size_t n)
{
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// The area of eepType in format, or the reason it has none.
bool area_get(SaveFormat format, int eepType, size_t saveSize, Area *area, std::string *why)
{
    int wanted = eepType;
    switch (format) {
    case SaveFormat::Raw:
        *area = {0, saveSize, false, 0};
        return true;
    case SaveFormat::Eep:
        // The area follows the save: 512 bytes or fewer take a 512-byte file, more take 2048.
        // Other sizes are not refused here but by save_format_check().
        wanted = EEP_EEPROM;
        *area = {0, saveSize <= EEP_SMALL ? EEP_SMALL : EEP_LARGE, false, EMPTY_EEPROM};
        break;
    case SaveFormat::Sra:
        wanted = EEP_SRAM;
        *area = {0, SRA_SIZE, true, EMPTY_SRAM};
        break;
    case SaveFormat::Fla:
        wanted = EEP_FLASHRAM;
        *area = {0, FLA_SIZE, true, EMPTY_FLASH};
        break;
    case SaveFormat::Srm:
        // wanted still equals eepType for the three known types, so the comparison below passes;
        // -1 marks a type the container has no place for.
        if (eepType == EEP_EEPROM)
            *area = {SRM_EEPROM_AT, EEP_LARGE, false, EMPTY_EEPROM};
        else if (eepType == EEP_SRAM)
            *area = {SRM_SRAM_AT, SRA_SIZE, true, EMPTY_SRAM};
        else if (eepType == EEP_FLASHRAM)
            *area = {SRM_FLASH_AT, FLA_SIZE, true, EMPTY_FLASH};
        else
            wanted = -1;
        break;
    }
    if (eepType != wanted) {
        *why = "A " + ext_name(format) + " file holds " +
               (wanted < 0 ? std::string("no save of that type") : std::string(type_name(wanted))) + ", not " +
               type_name(eepType) + ".";
        return false;
    }
    return true;
}

// Reverses the bytes of every 32-bit word in place.
void words_reverse(uint8_t *data, size_t size)
{
    // A tail shorter than a word would stay as it is; the size check keeps such saves from getting
    // here.
    for (size_t i = 0; i + 4 <= size; i += 4) {
        std::swap(data[i], data[i + 3]);
        std::swap(data[i + 1], data[i + 2]);
    }
}

// The file size a format always has; 0 for the formats whose size varies.
size_t file_size_fixed(SaveFormat format)
{
    switch (format) {
    case SaveFormat::Sra: return SRA_SIZE;
    case SaveFormat::Fla: return FLA_SIZE;
    case SaveFormat::Srm: return SRM_SIZE;
    default: return 0;
    }
}

void id_block_write(uint8_t *block)
{
    // Serial all zero, device id 0x0001, one bank, version 0, then the sum of
    // the 14 big-endian halfwords before it and 0xFFF2 minus that sum.
    std::fill(block, block + 32, 0);
    block[25] = 0x01;
    block[26] = 0x01;
    // Only bytes 25 and 26 are set, giving halfwords 0x0001 and 0x0100: the sum is 0x0101 and its
    // counterpart 0xFEF1, stored high byte first.
    unsigned sum = 0;
    for (size_t i = 0; i < 28; i += 2)
        sum += (block[i] << 8) | block[i + 1];
    const unsigned isum = (0xFFF2 - sum) & 0xFFFF;
    block[28] = uint8_t(sum >> 8);
    block[29] = uint8_t(sum);
    block[30] = uint8_t(isum >> 8);
    block[31] = uint8_t(isum);
}

// A formatted, empty controller pak: page 0 holds the id block and its three
// copies, pages 1 and 2 the index table (pages 0-4 reserved, the other 123
// free, marked 0x0003, with the low byte of their sum at byte 1), the rest 0.
void pak_format(uint8_t *pak)
{
    constexpr size_t PAGE = 256;
    std::fill(pak, pak + SRM_PAK_SIZE, 0);
    // Blocks are 32 bytes, so the four copies start at 0x20, 0x60, 0x80 and 0xC0.
    for (size_t block : {1, 3, 4, 6})
        id_block_write(pak + block * 32);
    uint8_t *index = pak + PAGE;
    unsigned sum = 0;
    for (size_t page = 5; page < 128; ++page) {
        index[2 * page + 1] = 0x03;
        sum += 0x03;
    }
    // 123 pages times 3 is 369, or 0x171, so 0x71 is stored. It must be set before the copy below,
    // or the second table would lack it.
    index[1] = uint8_t(sum);
    std::copy(index, index + PAGE, pak + 2 * PAGE);
}

} // namespace

SaveFormat save_format_from_path(const std::string &path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder: /a.b/mario has no extension and is raw.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return SaveFormat::Raw;
    std::string ext = path.substr(dot + 1);
    for (char &c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    SaveFormat format = SaveFormat::Raw;
    // The result can be ignored, since an unknown extension leaves format at Raw.
    save_format_from_name(ext, &format);
    return format;
}

bool save_format_from_name(const std::string &name, SaveFormat *format)
{
    for (SaveFormat f : {SaveFormat::Raw, SaveFormat::Eep, SaveFormat::Sra, SaveFormat::Fla, SaveFormat::Srm}) {
        // The match is exact and the names are lower case, so mixed-case input has to be lowered
        // first, as save_format_from_path() does.
        if (name == save_format_name(f)) {
            *format = f;
            return true;
        }
    }
    return false;
}

const char *save_format_name(SaveFormat format)
{
    switch (format) {
    case SaveFormat::Raw: return "raw";
    case SaveFormat::Eep: return "eep";
    case SaveFormat::Sra: return "sra";
    case SaveFormat::Fla: return "fla";
    case SaveFormat::Srm: return "srm";
    }
    return "raw";
}

std::string save_format_check(SaveFormat format, int eepType, size_t saveSize)
{
    Area area;
    std::string why;
    if (!area_get(format, eepType, saveSize, &area, &why))
        return why;
    if (saveSize == 0)
        return "The save size is 0 bytes.";
    if (format == SaveFormat::Raw)
        return {};
    const bool eeprom = eepType == EEP_EEPROM;
    // The room test below would let 1024 bytes into a 2048-byte area, so the two accepted sizes
    // are tested by themselves.
    if (eeprom && saveSize != EEP_SMALL && saveSize != EEP_LARGE)
        return "A " + ext_name(format) + " file holds a 512- or 2048-byte EEPROM; the save size is " +
               bytes(saveSize) + ".";
    if (saveSize > area.size)
        return "A " + ext_name(format) + " file holds at most " + bytes(area.size) + " of " +
               type_name(eepType) + "; the save size is " + bytes(saveSize) + ".";
    // Reversal works on groups of four; a save of 510 bytes would share its last word with filler.
    if (area.swapped && saveSize % 4 != 0)
        return "A " + ext_name(format) + " file holds whole 32-bit words; the save size " +
               bytes(saveSize) + " is not a multiple of 4.";
    return {};
}

std::vector<uint8_t> save_format_load(SaveFormat format, int eepType, size_t saveSize,
                                      const std::vector<uint8_t> &file, std::string *error)
{
    *error = save_format_check(format, eepType, saveSize);
    if (!error->empty())
        return {};
    Area area;
    area_get(format, eepType, saveSize, &area, error);
    const size_t fixed = file_size_fixed(format);
    if (fixed != 0 && file.size() != fixed) {
        *error = "The file is " + bytes(file.size()) + "; a " + ext_name(format) + " file has " +
                 bytes(fixed) + ".";
        return {};
    }
    // Either size is accepted whatever saveSize is: a 2048-byte file can serve a 512-byte save,
    // which takes its first 512 bytes. The reverse fails the next test.
    if (format == SaveFormat::Eep && file.size() != EEP_SMALL && file.size() != EEP_LARGE) {
        *error = "The file is " + bytes(file.size()) + "; a .eep file has 512 or 2048 bytes.";
        return {};
    }
    // A file with a non-zero offset has passed the fixed-size test by now, so the subtraction
    // cannot wrap. A longer file is cut to saveSize without an error.
    if (file.size() < area.offset + saveSize) {
        *error = "The file holds " + bytes(file.size() - area.offset) + "; the save size is " +
                 bytes(saveSize) + ".";
        return {};
    }
    // Whole words are reversed before the cut, so a save of any multiple of 4
    // comes out as the cartridge had it.
    std::vector<uint8_t> save(file.begin() + area.offset, file.begin() + area.offset + saveSize);
    // File bytes 44 33 22 11 become 11 22 33 44.
    if (area.swapped)
        words_reverse(save.data(), save.size());
    return save;
}

std::vector<uint8_t> save_format_store(SaveFormat format, int eepType,
                                       const std::vector<uint8_t> &save,
                                       const std::vector<uint8_t> &existing, std::string *error)
{
    *error = save_format_check(format, eepType, save.size());
    if (!error->empty())
        return {};
    Area area;
    area_get(format, eepType, save.size(), &area, error);
    std::vector<uint8_t> file;
    if (format == SaveFormat::Srm) {
        if (existing.empty()) {
            file = save_format_empty_srm();
        } else if (existing.size() != SRM_SIZE) {
            *error = "The existing file is " + bytes(existing.size()) + ", not a .srm file of " +
                     bytes(SRM_SIZE) + "; it is left as it is.";
            return {};
        } else {
            // Working on a copy of the old container carries the paks and the other save types
            // over unchanged.
            file = existing;
        }
    } else {
        file.resize(area.size);
    }
    uint8_t *out = file.data() + area.offset;
    std::copy(save.begin(), save.end(), out);
    // The rest of the area is overwritten, so nothing of a longer earlier save survives: a
    // 512-byte EEPROM in a .srm leaves 0xFF from 0x200 to 0x7FF.
    std::fill(out + save.size(), out + area.size, area.empty);
    // Reversing the filler along with the save changes nothing, as its bytes are all equal.
    if (area.swapped)
        words_reverse(out, area.size);
    return file;
}

std::vector<uint8_t> save_format_empty_srm()
{
    std::vector<uint8_t> srm(SRM_SIZE);
    std::fill(srm.begin() + SRM_EEPROM_AT, srm.begin() + SRM_EEPROM_AT + EEP_LARGE, EMPTY_EEPROM);
    // The paks start at 0x800, 0x8800, 0x10800 and 0x18800; the last ends where the SRAM begins.
    for (size_t i = 0; i < SRM_PAKS; ++i)
        pak_format(srm.data() + SRM_PAK_AT + i * SRM_PAK_SIZE);
    std::fill(srm.begin() + SRM_SRAM_AT, srm.begin() + SRM_SRAM_AT + SRA_SIZE, EMPTY_SRAM);
    std::fill(srm.begin() + SRM_FLASH_AT, srm.begin() + SRM_FLASH_AT + FLA_SIZE, EMPTY_FLASH);
    return srm;
}
