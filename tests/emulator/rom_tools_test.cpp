// The synthetic cartridge images: header, boot code CRC-32, boot checksum,
// and the byte orders images are loaded from.
#include "checksums.h"
#include "rom_builder.h"
#include "rom_checksum.h"
#include "rom_image.h"
#include "../temp_folder.h"

#include <gtest/gtest.h>


using namespace emu;

namespace {

// Reads four bytes, most significant first: 80 37 12 40 gives 0x80371240. Each shifted byte is
// widened to uint32_t beforehand, because a plain uint8_t would become a signed int and 0x80 << 24
// does not fit one. There is no bounds check, so at + 3 must lie inside the image.
uint32_t be32(const std::vector<uint8_t>& image, size_t at) {
    return uint32_t{image[at]} << 24 | uint32_t{image[at + 1]} << 16 | uint32_t{image[at + 2]} << 8 | image[at + 3];
}

}  // namespace

// The accumulator seeds are the values published for each chip.
TEST(RomChecksum, SeedsMatchPublishedValues) {
    const struct {
        int cic;
        uint32_t seed;
    } rows[] = {{6101, 0xF8CA4DDC}, {6102, 0xF8CA4DDC}, {7102, 0xF8CA4DDC},
                {6103, 0xA3886759}, {6105, 0xDF26F436}, {6106, 0x1FEA617A}};
    for (const auto& row : rows) {
        // An unknown chip gives a null pointer, so the lookup is asserted before the dereference;
        // 6104 below is such a number.
        const CicVariant* cic = cic_variant_find(row.cic);
        ASSERT_NE(nullptr, cic) << row.cic;
        EXPECT_EQ(row.seed, cic_checksum_seed(*cic)) << row.cic;
    }
    EXPECT_EQ(nullptr, cic_variant_find(6104));
}

// All-zero data leaves every accumulator at the seed except the last, which
// adds the rotating sum (the seed) once per word: 0x40000 words.
TEST(RomChecksum, ZeroDataByHand) {
    const CicVariant& cic = *cic_variant_find(6102);
    const uint32_t seed = cic_checksum_seed(cic);
    // The callback supplies the data words by offset; ignoring the offset and returning 0 makes an
    // all-zero image without allocating one.
    const RomChecksum sum = cic_checksum(cic, [](uint32_t) { return 0u; });
    EXPECT_EQ(seed, sum.crc1);
    // One starting seed plus 0x40000 additions of it make seed * 0x40001. The product wraps at 32
    // bits, just as the accumulator does.
    EXPECT_EQ(seed * 0x40001u, sum.crc2);
}

TEST(RomBuilder, ImagesVerifyLikeRealOnes) {
    // Expected pairs were cross-checked against a literal transcription of the
    // boot code's checksum loop.
    const struct {
        int cic;
        uint32_t bootcode_crc32;
        uint32_t boot_address;
        uint32_t crc1, crc2;
    } rows[] = {
        {6101, 0x6170A4A1, 0x80000400, 0x24F77D0B, 0x88827EE9},
        {6102, 0x90BB6CB5, 0x80000400, 0x24F77D0B, 0x88827EE9},
        {7102, 0x009E9EA3, 0x80000400, 0x24F77D0B, 0x88827EE9},
        {6103, 0x0B050EE0, 0x80100400, 0x86B557CE, 0x258BB247},
        {6105, 0x98BC2C86, 0x80000400, 0x3D53D0B1, 0xF0083F74},
        {6106, 0xACC8580A, 0x80200400, 0xB677BA04, 0x990BD0D2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cic);
        RomSpec spec;
        // 0x1000 bytes of header and boot code plus the 0x100000 bytes (0x40000 words) that are
        // summed, so the checksum never runs past the end of the image.
        spec.size = 0x101000;
        spec.cic = row.cic;
        // The body is generated from this seed, so another value would need new crc1 and crc2
        // figures in the table.
        spec.seed = 7;
        spec.name = "SMOKE TEST";
        std::vector<uint8_t> image;
        std::string error;
        ASSERT_TRUE(rom_build(spec, image, error)) << error;
        ASSERT_EQ(spec.size, image.size());
        EXPECT_EQ(0x80371240u, be32(image, 0));
        EXPECT_EQ(row.boot_address, be32(image, 8));
        // The boot code fills 0x40 up to 0x1000, 4032 bytes; the header before it is left out of
        // this CRC.
        EXPECT_EQ(row.bootcode_crc32, crc32_ieee(image.data() + 0x40, 0x1000 - 0x40));
        EXPECT_EQ(row.crc1, be32(image, 0x10));
        EXPECT_EQ(row.crc2, be32(image, 0x14));
        // The name field is 20 bytes wide, so the 10 characters are followed by 10 spaces.
        EXPECT_EQ("SMOKE TEST          ", std::string(image.begin() + 0x20, image.begin() + 0x34));
        // The spec sets no game code, so this is the default one.
        EXPECT_EQ("NEME", std::string(image.begin() + 0x3B, image.begin() + 0x3F));
    }
}

// The same spec is changed step by step, so each build keeps the settings made before it; the
// order of the steps matters.
TEST(RomBuilder, SpecOptions) {
    RomSpec spec;
    spec.size = 0x2000;
    // With a fixed key the two given words go into the header at 0x10 and 0x14 in place of a
    // computed checksum.
    spec.fixed_key = true;
    spec.key_crc1 = 0x635A2BFF;
    spec.key_crc2 = 0x8B022326;
    spec.game_code = "NSME";
    std::vector<uint8_t> a, b;
    std::string error;
    ASSERT_TRUE(rom_build(spec, a, error)) << error;
    EXPECT_EQ(0x635A2BFFu, be32(a, 0x10));
    EXPECT_EQ(0x8B022326u, be32(a, 0x14));
    EXPECT_EQ("NSME", std::string(a.begin() + 0x3B, a.begin() + 0x3F));
    spec.seed = 2;
    ASSERT_TRUE(rom_build(spec, b, error));
    // The first 0x1000 bytes can match only because the key is still fixed: a computed checksum
    // would follow the changed body into the header.
    EXPECT_EQ(std::vector<uint8_t>(a.begin(), a.begin() + 0x1000), std::vector<uint8_t>(b.begin(), b.begin() + 0x1000));
    EXPECT_NE(a, b);  // the body follows the seed

    // A short image is checked over open bus past its end, as the console sees it.
    spec.fixed_key = false;
    ASSERT_TRUE(rom_build(spec, a, error));
    // The spec never sets a CIC, so checking with 6102 relies on that being the default.
    const RomChecksum sum = cic_checksum_image(*cic_variant_find(6102), a.data(), a.size());
    EXPECT_EQ(sum.crc1, be32(a, 0x10));

    // Each row breaks a single rule and keeps the other values valid; 0xFFC, for example, is a
    // multiple of 4 but falls short of 0x1000.
    const struct {
        const char* name;
        uint32_t size;
        const char* code;
        int cic;
    } invalid[] = {{"too small", 0xFFC, "NEME", 6102}, {"not a multiple of 4", 0x2002, "NEME", 6102},
                   {"game code length", 0x2000, "NEM", 6102}, {"unknown CIC", 0x2000, "NEME", 6104}};
    for (const auto& row : invalid) {
        RomSpec bad;
        bad.size = row.size;
        bad.game_code = row.code;
        bad.cic = row.cic;
        EXPECT_FALSE(rom_build(bad, a, error)) << row.name;
    }
}

TEST(RomImage, ByteOrders) {
    const std::vector<uint8_t> z64 = {0x80, 0x37, 0x12, 0x40, 1, 2, 3, 4};
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        RomOrder order;
    } rows[] = {
        {"z64", z64, RomOrder::BigEndian},
        {"v64", {0x37, 0x80, 0x40, 0x12, 2, 1, 4, 3}, RomOrder::ByteSwapped},
        {"n64", {0x40, 0x12, 0x37, 0x80, 4, 3, 2, 1}, RomOrder::LittleEndian},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> image = row.file;
        EXPECT_EQ(row.order, rom_order_detect(image));
        // The order is detected before any byte moves. Afterwards the image would be detected as
        // big-endian, which is why the way back below uses row.order.
        rom_order_convert(image, rom_order_detect(image));
        EXPECT_EQ(z64, image);
        // Converting twice with the same order restores the file, as swapping bytes is its own
        // inverse.
        rom_order_convert(image, row.order);
        EXPECT_EQ(row.file, image);
    }
    // First bytes that match none of the three orders count as big-endian, the order that
    // conversion leaves untouched.
    EXPECT_EQ(RomOrder::BigEndian, rom_order_detect({0x12, 0x34, 0x56, 0x78}));
}

// Whole files come back byte for byte, around the sizes where reading
// switches from the size found at open to reading on.
TEST(RomImage, FilesReadWhole) {
    TempFolder folder;
    const std::string path = (folder.path() / "rom_image_read.bin").string();
    // Covers an empty file, both sides of 64 KiB and 3 MiB. The path stays the same, so every
    // write after the first replaces an existing file.
    for (size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, size_t{3} << 20}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> data(size);
        // i * 31 alone repeats every 256 bytes; adding i >> 12 shifts the pattern by one per 4096
        // bytes (byte 0 is 0, byte 4096 is 1), so a block read twice or out of place shows up.
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<uint8_t>(i * 31 + (i >> 12));
        std::string error;
        ASSERT_TRUE(file_write_atomic(path, data, error)) << error;
        // The leftover bytes must be replaced, not appended to; for size 0 the vector has to come
        // back empty.
        std::vector<uint8_t> back{1, 2, 3};
        ASSERT_TRUE(file_read_all(path, back, error)) << error;
        EXPECT_TRUE(data == back);
    }
    std::vector<uint8_t> none;
    std::string error;
    EXPECT_FALSE(file_read_all(path + ".missing", none, error));
    EXPECT_NE(std::string::npos, error.find("cannot open")) << error;
}
