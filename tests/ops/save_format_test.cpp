/*
 * Pins down, byte for byte, how a cartridge save is laid out in the raw, .eep, .sra, .fla and .srm
 * formats, and which requests are refused with which message. The tests work on byte vectors
 * alone: save_format_store turns a save into a file image, save_format_load turns the image back,
 * and save_format_check answers with an empty string or the reason for a refusal. Layouts and
 * refusals are table rows run by parameterised tests. The other tests cover updating an existing
 * .srm, the contents of a fresh one, and choosing a format from a path or name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/cart_types.h"
#include "ops/save_format.h"

namespace {

// 00 01 02 03 ..., each 256-byte run scrambled by its number, so a byte
// moved within its word or to another word shows.
std::vector<uint8_t> counting(size_t size)
{
    // Offset 0x0005 holds 0x05, while 0x0105 holds 0x05 ^ 0x01 = 0x04, so the same place in
    // neighbouring runs has different bytes.
    std::vector<uint8_t> v(size);
    for (size_t i = 0; i < size; ++i)
        v[i] = uint8_t(i ^ (i >> 8));
    return v;
}

std::vector<uint8_t> hex(std::initializer_list<int> bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The range is not checked: at + n must stay within v, so callers compare the vector's size first
// where it could be wrong.
std::vector<uint8_t> slice(const std::vector<uint8_t> &v, size_t at, size_t n)
{
    return std::vector<uint8_t>(v.begin() + at, v.begin() + at + n);
}

// One stored save and the window of the file it must fill. For sra_16k_padded the save is 16384
// bytes in an area of 32768, so the second half must be filler.
struct Layout {
    const char *name;
    SaveFormat format;
    int eepType;
    size_t saveSize;
    size_t fileSize;
    size_t at;        // where the save starts in the file
    size_t area;      // room for the save there
    bool swapped;     // words byte-reversed
    uint8_t empty;    // filler past the save
};

const Layout LAYOUTS[] = {
    {"raw_eeprom", SaveFormat::Raw, EEP_EEPROM, 512, 512, 0, 512, false, 0},
    {"raw_sram", SaveFormat::Raw, EEP_SRAM, 32768, 32768, 0, 32768, false, 0},
    {"eep_512", SaveFormat::Eep, EEP_EEPROM, 512, 512, 0, 512, false, 0xFF},
    {"eep_2048", SaveFormat::Eep, EEP_EEPROM, 2048, 2048, 0, 2048, false, 0xFF},
    {"sra_32k", SaveFormat::Sra, EEP_SRAM, 32768, 32768, 0, 32768, true, 0x00},
    {"sra_16k_padded", SaveFormat::Sra, EEP_SRAM, 16384, 32768, 0, 32768, true, 0x00},
    {"fla_128k", SaveFormat::Fla, EEP_FLASHRAM, 131072, 131072, 0, 131072, true, 0xFF},
    {"srm_eeprom_512", SaveFormat::Srm, EEP_EEPROM, 512, 0x48800, 0, 0x800, false, 0xFF},
    {"srm_eeprom_2048", SaveFormat::Srm, EEP_EEPROM, 2048, 0x48800, 0, 0x800, false, 0xFF},
    {"srm_sram", SaveFormat::Srm, EEP_SRAM, 32768, 0x48800, 0x20800, 0x8000, true, 0x00},
    {"srm_flashram", SaveFormat::Srm, EEP_FLASHRAM, 131072, 0x48800, 0x28800, 0x20000, true, 0xFF},
};

// Carries no state of its own; it exists so that TEST_P can run once for each row of LAYOUTS.
class SaveFormatLayout : public testing::TestWithParam<Layout> {};

TEST_P(SaveFormatLayout, StoresInTheFormatsOrderAndLoadsBack)
{
    const Layout &l = GetParam();
    const std::vector<uint8_t> save = counting(l.saveSize);
    std::string error;
    // The empty fourth argument means there is no file to update, so an .srm has to be built whole
    // around the one save.
    const std::vector<uint8_t> file = save_format_store(l.format, l.eepType, save, {}, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(file.size(), l.fileSize);
    // The emulators keep cartridge byte i at i ^ 3 in their word-ordered memory.
    for (size_t i = 0; i < l.area; ++i) {
        // File offset 0 takes save byte 3 and offset 5 takes byte 6. The exclusive or stays within
        // one 32-bit word, and the swapped saves are a multiple of 4 long, so no word mixes save
        // bytes with filler.
        const size_t cart = l.swapped ? i ^ 3 : i;
        const uint8_t want = cart < l.saveSize ? save[cart] : l.empty;
        ASSERT_EQ(file[l.at + i], want) << "file offset " << l.at + i;
    }
    // The save size is passed in because the file may be larger: the padded .sra has to give back
    // 16384 bytes without its filler, and an .srm just the part that belongs to this kind of save.
    EXPECT_EQ(save_format_load(l.format, l.eepType, l.saveSize, file, &error), save);
    EXPECT_EQ(error, "");
}

// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, SaveFormatLayout, testing::ValuesIn(LAYOUTS),
                         [](const testing::TestParamInfo<Layout> &info) { return info.param.name; });

TEST(SaveFormat, FirstWordsShowTheOrder)
{
    const std::vector<uint8_t> cart = hex({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    std::vector<uint8_t> sram = cart;
    // The bytes added by resize are zero, which leaves the first two words as the only ones with
    // content.
    sram.resize(32768);
    std::string error;
    const std::vector<uint8_t> sra = save_format_store(SaveFormat::Sra, EEP_SRAM, sram, {}, &error);
    EXPECT_EQ(slice(sra, 0, 8), hex({0x03, 0x02, 0x01, 0x00, 0x07, 0x06, 0x05, 0x04}));

    std::vector<uint8_t> eeprom = cart;
    eeprom.resize(512);
    const std::vector<uint8_t> srm = save_format_store(SaveFormat::Srm, EEP_EEPROM, eeprom, {}, &error);
    // EEPROM bytes keep their order inside an .srm, unlike the SRAM and FlashRAM parts of the same
    // file.
    EXPECT_EQ(slice(srm, 0, 8), cart);

    // A .fla from an emulator, read back to the cartridge's order.
    std::vector<uint8_t> fla(131072, 0xFF);
    for (size_t i = 0; i < 8; ++i)
        fla[i] = uint8_t(0x10 + i);
    // Loading reverses each word again: the file starts 10 11 12 13, and the cartridge's first
    // byte is 13.
    EXPECT_EQ(slice(save_format_load(SaveFormat::Fla, EEP_FLASHRAM, 131072, fla, &error), 0, 8),
              hex({0x13, 0x12, 0x11, 0x10, 0x17, 0x16, 0x15, 0x14}));
}

TEST(SaveFormat, SrmWriteKeepsTheOtherParts)
{
    // The whole image is patterned, including the pak area, so any byte the store rebuilds instead
    // of copying would show.
    std::vector<uint8_t> existing = counting(0x48800);
    const std::vector<uint8_t> sram(32768, 0x5A);
    std::string error;
    const std::vector<uint8_t> srm = save_format_store(SaveFormat::Srm, EEP_SRAM, sram, existing, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(srm.size(), existing.size());
    for (size_t i = 0; i < srm.size(); ++i) {
        // The SRAM part starts at 0x20800 and ends before 0x20800 + 0x8000 = 0x28800. With one
        // value throughout the save, the word order plays no role here.
        const bool inSram = i >= 0x20800 && i < 0x28800;
        ASSERT_EQ(srm[i], inSram ? 0x5A : existing[i]) << "offset " << i;
    }
    // A 4 Kbit EEPROM fills its area's start; the rest of the area is erased.
    const std::vector<uint8_t> eeprom = counting(512);
    // The result of the SRAM store is the input here, so the last comparison also proves that the
    // SRAM just written survives a later EEPROM store.
    const std::vector<uint8_t> srm2 = save_format_store(SaveFormat::Srm, EEP_EEPROM, eeprom, srm, &error);
    EXPECT_EQ(slice(srm2, 0, 512), eeprom);
    // 512 + 0x600 = 0x800, the end of the EEPROM area. The slice after it covers the remaining
    // 0x48000 bytes of the file.
    EXPECT_EQ(slice(srm2, 512, 0x600), std::vector<uint8_t>(0x600, 0xFF));
    EXPECT_EQ(slice(srm2, 0x800, 0x48000), slice(srm, 0x800, 0x48000));
}

TEST(SaveFormat, EmptySrmIsTheCoresFreshFile)
{
    const std::vector<uint8_t> srm = save_format_empty_srm();
    ASSERT_EQ(srm.size(), 0x48800u);
    // The erased state differs by part: EEPROM and FlashRAM are 0xFF, SRAM is zero. The 0x20000
    // bytes between EEPROM and SRAM are the four paks, checked in the loop below.
    EXPECT_EQ(slice(srm, 0, 0x800), std::vector<uint8_t>(0x800, 0xFF));
    EXPECT_EQ(slice(srm, 0x20800, 0x8000), std::vector<uint8_t>(0x8000, 0x00));
    EXPECT_EQ(slice(srm, 0x28800, 0x20000), std::vector<uint8_t>(0x20000, 0xFF));
    // Id block: zero serial, device 0x0001, 1 bank, version 0, sum 0x0101 and
    // 0xFFF2 - sum; at 0x20 and copied to 0x60, 0x80 and 0xC0 of every pak.
    std::vector<uint8_t> id(24, 0);
    // With the 24 zeros this makes 32 bytes. The sum is taken over 16-bit words, 0x0001 + 0x0100 =
    // 0x0101, and the last two bytes are 0xFFF2 - 0x0101 = 0xFEF1.
    for (int b : {0x00, 0x01, 0x01, 0x00, 0x01, 0x01, 0xFE, 0xF1})
        id.push_back(uint8_t(b));
    for (size_t pak = 0; pak < 4; ++pak) {
        const size_t at = 0x800 + pak * 0x8000;
        for (size_t copy : {0x20, 0x60, 0x80, 0xC0})
            EXPECT_EQ(slice(srm, at + copy, 32), id) << "pak " << pak << " copy " << copy;
        EXPECT_EQ(slice(srm, at + 0x00, 32), std::vector<uint8_t>(32, 0));
        // Index table and its backup: 5 reserved pages, 123 free (0x0003),
        // checksum 123 * 3 = 0x171 -> 0x71 at byte 1.
        for (size_t table : {0x100, 0x200}) {
            // Entries are two bytes, high byte first. Pages 0 to 4 take bytes 0 to 9, with the
            // checksum in byte 1, and bytes 10 and 11 are page 5, the first free one.
            EXPECT_EQ(slice(srm, at + table, 12), hex({0, 0x71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
            // 0xFC is where pages 126 and 127 stand, so the free marks must run to the end of the
            // 256-byte table.
            EXPECT_EQ(slice(srm, at + table + 0xFC, 4), hex({0, 3, 0, 3}));
        }
        // 0x300 + 0x7D00 = 0x8000, so this covers the pak from behind the two tables to its end.
        EXPECT_EQ(slice(srm, at + 0x300, 0x7D00), std::vector<uint8_t>(0x7D00, 0));
    }
}

// A refusal of one of two kinds. With fileSize 0 the request itself is impossible, such as EEPROM
// in a .sra; otherwise the request is fine and the file given to the load has the wrong size.
struct Refusal {
    const char *name;
    SaveFormat format;
    int eepType;
    size_t saveSize;
    size_t fileSize; // 0: only the check and the store are tried
    const char *message;
};

const Refusal REFUSALS[] = {
    {"sra_for_eeprom", SaveFormat::Sra, EEP_EEPROM, 512, 0,
     "A .sra file holds SRAM, not EEPROM."},
    {"eep_for_sram", SaveFormat::Eep, EEP_SRAM, 32768, 0, "A .eep file holds EEPROM, not SRAM."},
    {"fla_for_sram", SaveFormat::Fla, EEP_SRAM, 32768, 0, "A .fla file holds FlashRAM, not SRAM."},
    {"eep_odd_size", SaveFormat::Eep, EEP_EEPROM, 8192, 0,
     "A .eep file holds a 512- or 2048-byte EEPROM; the save size is 8192 bytes."},
    {"srm_eeprom_odd_size", SaveFormat::Srm, EEP_EEPROM, 1024, 0,
     "A .srm file holds a 512- or 2048-byte EEPROM; the save size is 1024 bytes."},
    {"sra_too_large", SaveFormat::Sra, EEP_SRAM, 65536, 0,
     "A .sra file holds at most 32768 bytes of SRAM; the save size is 65536 bytes."},
    {"sra_part_word", SaveFormat::Sra, EEP_SRAM, 30, 0,
     "A .sra file holds whole 32-bit words; the save size 30 bytes is not a multiple of 4."},
    {"sra_short_file", SaveFormat::Sra, EEP_SRAM, 32768, 32767,
     "The file is 32767 bytes; a .sra file has 32768 bytes."},
    {"fla_long_file", SaveFormat::Fla, EEP_FLASHRAM, 131072, 131076,
     "The file is 131076 bytes; a .fla file has 131072 bytes."},
    {"srm_short_file", SaveFormat::Srm, EEP_SRAM, 32768, 0x8000,
     "The file is 32768 bytes; a .srm file has 296960 bytes."},
    {"eep_odd_file", SaveFormat::Eep, EEP_EEPROM, 512, 1000,
     "The file is 1000 bytes; a .eep file has 512 or 2048 bytes."},
    {"eep_small_file_large_chip", SaveFormat::Eep, EEP_EEPROM, 2048, 512,
     "The file holds 512 bytes; the save size is 2048 bytes."},
    {"raw_short_file", SaveFormat::Raw, EEP_SRAM, 32768, 100,
     "The file holds 100 bytes; the save size is 32768 bytes."},
};

class SaveFormatRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(SaveFormatRefusal, SaysWhy)
{
    const Refusal &r = GetParam();
    std::string error;
    if (r.fileSize == 0) {
        // An impossible request must give the same text from the check, the store and the load, so
        // that a caller can ask early and report the same reason.
        EXPECT_EQ(save_format_check(r.format, r.eepType, r.saveSize), r.message);
        EXPECT_TRUE(save_format_store(r.format, r.eepType, counting(r.saveSize), {}, &error).empty());
        EXPECT_EQ(error, r.message);
    } else {
        EXPECT_EQ(save_format_check(r.format, r.eepType, r.saveSize), "");
    }
    // For an impossible request the file is as long as the save. The load must therefore judge the
    // request before the file: with 8192 bytes of EEPROM the expected message names the save size,
    // not the file size.
    EXPECT_TRUE(save_format_load(r.format, r.eepType, r.saveSize, counting(r.fileSize ? r.fileSize : r.saveSize),
                                 &error).empty());
    EXPECT_EQ(error, r.message);
}

INSTANTIATE_TEST_SUITE_P(All, SaveFormatRefusal, testing::ValuesIn(REFUSALS),
                         [](const testing::TestParamInfo<Refusal> &info) { return info.param.name; });

TEST(SaveFormat, SrmIsNeverWrittenOverAForeignFile)
{
    std::string error;
    // The 1000-byte vector plays the existing file. It cannot be merged into, and the empty result
    // leaves nothing to write in its place.
    EXPECT_TRUE(save_format_store(SaveFormat::Srm, EEP_SRAM, counting(32768), counting(1000), &error).empty());
    EXPECT_EQ(error, "The existing file is 1000 bytes, not a .srm file of 296960 bytes; it is left as it is.");
}

TEST(SaveFormat, ChosenByExtensionOrName)
{
    // The extension counts in any letter case and only when it ends the last path component, so
    // dir.sra/game and game.sra.bak are raw. An unknown extension such as .mpk also falls back to
    // raw rather than failing.
    const std::pair<const char *, SaveFormat> paths[] = {
        {"game.sav", SaveFormat::Raw},        {"game.bin", SaveFormat::Raw},
        {"game", SaveFormat::Raw},            {"dir.sra/game", SaveFormat::Raw},
        {"game.EEP", SaveFormat::Eep},        {"C:\\saves\\Game.Sra", SaveFormat::Sra},
        {"/tmp/x/game.fla", SaveFormat::Fla}, {"game.srm", SaveFormat::Srm},
        {"game.mpk", SaveFormat::Raw},        {"game.sra.bak", SaveFormat::Raw},
    };
    for (const auto &[path, format] : paths)
        EXPECT_EQ(save_format_from_path(path), format) << path;

    SaveFormat format = SaveFormat::Raw;
    // Each name must survive the way to a format and back, which keeps the two lookups in step
    // when a format is added.
    for (const char *name : {"raw", "eep", "sra", "fla", "srm"}) {
        ASSERT_TRUE(save_format_from_name(name, &format)) << name;
        EXPECT_STREQ(save_format_name(format), name);
    }
    // Names are matched exactly, unlike extensions, and an unknown name is refused instead of
    // becoming raw.
    EXPECT_FALSE(save_format_from_name("SRA", &format));
    EXPECT_FALSE(save_format_from_name("mpk", &format));
}

} // namespace
