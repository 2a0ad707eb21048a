// The package file format and the test release the repository carries.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "device.h"
#include "firmware/firmware_package.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Checks the package parser, the serializer and the name rule against the release file at
// N64_TEST_RELEASE. The file is read whole on each call, and one that cannot be opened gives no
// bytes, which the first assertions on the parse or the size then catch. One test parses the
// intact file and builds it again, the next damages fresh copies of it, and the name test needs no
// file.
Bytes test_release_file()
{
    std::ifstream in(N64_TEST_RELEASE, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The emulated device's bank checksum, CRC-16/XMODEM of the stored bank
// (the device link's crc16 covers all but the last two bytes it is given).
uint16_t bank_checksum(const Bytes& image, int bank)
{
    Bytes buffer(image.begin() + bank * FIRMWARE_BANK_SIZE, image.begin() + (bank + 1) * FIRMWARE_BANK_SIZE);
    // The two bytes added here are the ones crc16 leaves out, so the sum covers the full bank and
    // not all but its last two bytes.
    buffer.resize(FIRMWARE_BANK_SIZE + 2);
    return crc16(buffer.data(), uint32_t(buffer.size()));
}

TEST(FirmwarePackage, TestReleaseIsForTheEmulatedDevice)
{
    const Bytes file = test_release_file();
    FirmwarePackage package;
    std::string error;
    ASSERT_TRUE(firmware_package_parse(file.data(), file.size(), package, error)) << error;
    EXPECT_EQ("N64_PCB03_FW312", package.name);
    EXPECT_FALSE(package.for_hardware());
    // Must hold before the image is read below: memcmp and the bank iterators do no bounds checks
    // of their own.
    ASSERT_EQ(FIRMWARE_IMAGE_SIZE, package.image.size());
    EXPECT_EQ(0, std::memcmp(package.image.data(), "N64_PCB03_FW312", 16)) << "bank 0 starts with the name and a NUL";
    for (int j = 0; j < FIRMWARE_BANKS; ++j)
        EXPECT_EQ(bank_checksum(package.image, j), package.checksums[size_t(j)]) << "bank " << j;
    EXPECT_EQ(file, firmware_package_serialize(package));
}

TEST(FirmwarePackage, WrongFilesAreRefused)
{
    const Bytes good = test_release_file();
    ASSERT_EQ(FIRMWARE_PACKAGE_FILE_SIZE, good.size());
    struct Case {
        const char* name;
        size_t at;        // byte to change
        Bytes bytes;      // its new contents
        long resize = 0;  // change of the file's size
    };
    // Offsets follow from the name starting at byte 12: its 12-character prefix puts the version
    // digits at 24, so 25 turns 312 into 3A2. The 15 characters end at 26 with the NUL at 27,
    // which leaves byte 30 behind it.
    const Case cases[] = {
        {"one byte short", 0, {}, -1},
        {"one byte over", 0, {}, 1},
        {"empty", 0, {}, -long(FIRMWARE_PACKAGE_FILE_SIZE)},
        {"magic", 0, {'X'}},
        {"unknown flag", 8, {2}},
        {"other family", 12, {'X'}},
        {"no version digits", 24, {0, 0, 0}},
        {"letter in the version", 25, {'A'}},
        {"name without its NUL", 12, Bytes(20, '1')},
        {"bytes after the name's NUL", 30, {'7'}},
    };
    for (const Case& c : cases) {
        Bytes file = good;
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + long(c.at));
        // Signed arithmetic lets the change be negative; the "empty" row ends at size 0, where
        // data() may be null.
        file.resize(size_t(long(file.size()) + c.resize));
        FirmwarePackage package;
        std::string error;
        EXPECT_FALSE(firmware_package_parse(file.data(), file.size(), package, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(FirmwarePackage, NamesOfTheFamily)
{
    // One to seven digits pass; seven make 19 characters, which with the NUL fill the 20 bytes
    // overwritten in the case above.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"N64_PCB03_FW312", true}, {"N64_PCB03_FW0", true}, {"N64_PCB03_FW1234567", true},
        {"N64_PCB03_FW12345678", false}, {"N64_PCB03_FW", false}, {"N64_PCB03_FW31a", false},
        {"N64_PCB04_FW312", false}, {"BOOT_N64X3", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, firmware_name_valid(c.name)) << c.name;
}

} // namespace
