// System command sectors, byte for byte, and what each does with its reply.

#include "fake_platform.h"

namespace {

// Every test here runs against a K-DRIVER.DMP of known content, so bytes a command hands back can
// be traced to their place in the file.
class SystemCommandTest : public FakePlatformTest {
protected:
    void SetUp() override
    {
        FakePlatformTest::SetUp();
        reply.assign(0x10000, 0);
        // The pattern repeats every 256 bytes: reply[0x2000] is 1, just like reply[0]. Comparing
        // data alone can't show which offset was read, so the tests also check the logged offset.
        for (size_t i = 0; i < reply.size(); ++i)
            reply[i] = uint8_t(i + 1);
        fake().files[path_of("K-DRIVER.DMP")] = reply;
    }

    // Sector k of CMD.CMD, with marker and CRC checked against crc16.
    const uint8_t* sector(size_t k)
    {
        const uint8_t* s = &cmd_file()[k * SECTOR_SIZE];
        EXPECT_EQ(s[0], SECTOR_MARKER);
        // The CRC is stored high byte first, unlike the addresses and lengths in the sector, which
        // go low byte first.
        EXPECT_EQ((s[510] << 8) | s[511], crc16(s, SECTOR_SIZE));
        return s;
    }

    // Both ends are inclusive; the default stops at 509 because 510 and 511 hold the CRC.
    static bool zero_from(const uint8_t* s, int first, int last = 509)
    {
        for (int i = first; i <= last; ++i)
            if (s[i] != 0)
                return false;
        return true;
    }

    std::vector<uint8_t> reply;
};

} // namespace

TEST_F(SystemCommandTest, SingleSectorCommands)
{
    struct Row {
        const char* name;
        // Called inside the loop, not while the table is built, so each command's sector is
        // checked before the next one is sent.
        std::function<int32_t()> call;
        // Commands that return success or failure are cast to 1; the others return the 512 bytes
        // written.
        int32_t result;
        // Byte 0 is left to sector(). Addresses are low byte first, so 0x08004000 becomes 00 40 00
        // 08. Boot mode sits in byte 4, and mode 2 is sent as 0.
        std::vector<uint8_t> bytes_1_to_6;
    } rows[] = {
        {"erase bank", [] { return int32_t(erase_bank(0x08004000)); }, 1, {0xF0, 0xE0, 0x00, 0x40, 0x00, 0x08}},
        {"boot mode 1", [] { return set_boot_mode(1); }, 512, {0xF0, 0x07, 0x00, 0x01, 0, 0}},
        {"boot mode 0", [] { return set_boot_mode(0); }, 512, {0xF0, 0x07, 0x00, 0x00, 0, 0}},
        {"boot mode 2", [] { return set_boot_mode(2); }, 512, {0xF0, 0x07, 0x00, 0x00, 0, 0}},
        {"begin update", [] { return int32_t(begin_update()); }, 1, {0xF0, 0x0A, 0, 0, 0, 0}},
        {"reboot", [] { return reboot_device(); }, 512, {0xF0, 0xFF, 0, 0, 0, 0}},
        {"read key", [] { uint8_t key[8]; return int32_t(read_device_key(key, 8)); }, 1, {0xF0, 0x04, 0, 0, 0, 0}},
        {"bank checksum", [] { uint8_t sum[2]; return int32_t(read_bank_checksum(0x08004400, sum)); }, 1,
         {0xF0, 0xE2, 0x00, 0x44, 0x00, 0x08}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake().log.clear();
        EXPECT_EQ(row.call(), row.result);
        ASSERT_EQ(cmd_file().size(), 512u);
        const uint8_t* s = sector(0);
        EXPECT_EQ(std::vector<uint8_t>(s + 1, s + 7), row.bytes_1_to_6);
        EXPECT_TRUE(zero_from(s, 7));
    }
}

TEST_F(SystemCommandTest, RepliesComeFromTheDriverFile)
{
    uint8_t key[8] = {};
    ASSERT_TRUE(read_device_key(key, 8));
    EXPECT_EQ(std::vector<uint8_t>(key, key + 8), std::vector<uint8_t>(reply.begin(), reply.begin() + 8));

    uint8_t sum[2] = {};
    fake().log.clear();
    ASSERT_TRUE(read_bank_checksum(0x08004000, sum));
    EXPECT_EQ(sum[0], reply[0]);
    EXPECT_EQ(sum[1], reply[1]);
    // Two bytes are wanted, but reads under 1024 bytes go out as one of 1024. The assertion also
    // guards the log[1] lookups below.
    ASSERT_EQ(fake().log.size(), 2u); // the sector, then one 1024-byte read at 0
    EXPECT_EQ(fake().log[1].count, 1024u);
    EXPECT_EQ(fake().log[1].offset, 0u);

    uint8_t id[20] = {};
    fake().log.clear();
    ASSERT_TRUE(read_firmware_id(id, 20));
    EXPECT_EQ(std::memcmp(id, &reply[0x2000], 20), 0);
    ASSERT_EQ(fake().log.size(), 1u); // no command: the identity is just read
    EXPECT_FALSE(fake().log[0].write);
    EXPECT_EQ(fake().log[0].offset, 0x2000u);
}

TEST_F(SystemCommandTest, NoReplyIsReadWhenTheSectorCannotBeWritten)
{
    fake().refused.insert(path_of("CMD.CMD"));
    // Marker values: they must survive, since a failed command may not touch the caller's buffer.
    uint8_t sum[2] = {0xAA, 0xBB};
    uint8_t key[8] = {0xCC};
    EXPECT_FALSE(read_bank_checksum(0x08004000, sum));
    EXPECT_FALSE(read_device_key(key, 8));
    EXPECT_EQ(sum[0], 0xAA);
    EXPECT_EQ(sum[1], 0xBB);
    EXPECT_EQ(key[0], 0xCC);
    // A read here would pick up a reply to a command that was never sent.
    for (const FakeAccess& access : fake().log)
        EXPECT_TRUE(access.write) << "read " << access.path;
    EXPECT_FALSE(erase_bank(0));
    EXPECT_FALSE(begin_update());
    EXPECT_EQ(set_boot_mode(1), 0);
    EXPECT_EQ(reboot_device(), 0);
    EXPECT_FALSE(write_flash(0, key, 8));
}

TEST_F(SystemCommandTest, WriteFlashChunksOf472)
{
    std::vector<uint8_t> data(1024);
    // Chunks start with different bytes (1, 249 and 241 at offsets 0, 472 and 944), so data taken
    // from the wrong chunk shows up.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 13 + 1);
    struct Chunk {
        // Address, then length, both low byte first: the second chunk goes to 0x08004000 + 472 =
        // 0x080041D8, and D8 01 is 472.
        std::vector<uint8_t> address_and_length; // bytes 3..8
        size_t data_from;
        size_t data_length;
    };
    struct Row {
        uint32_t length;
        std::vector<Chunk> chunks;
    } rows[] = {
        {472, {{{0x00, 0x40, 0x00, 0x08, 0xD8, 0x01}, 0, 472}}},
        {473, {{{0x00, 0x40, 0x00, 0x08, 0xD8, 0x01}, 0, 472}, {{0xD8, 0x41, 0x00, 0x08, 0x01, 0x00}, 472, 1}}},
        {1024,
         {{{0x00, 0x40, 0x00, 0x08, 0xD8, 0x01}, 0, 472},
          {{0xD8, 0x41, 0x00, 0x08, 0xD8, 0x01}, 472, 472},
          {{0xB0, 0x43, 0x00, 0x08, 0x50, 0x00}, 944, 80}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        fake().log.clear();
        EXPECT_TRUE(write_flash(0x08004000, data.data(), row.length));
        // All sectors go out in a single write, so 1024 bytes of data make one write of 1536.
        ASSERT_EQ(fake().writes().size(), 1u);
        ASSERT_EQ(cmd_file().size(), row.chunks.size() * 512);
        for (size_t k = 0; k < row.chunks.size(); ++k) {
            const Chunk& chunk = row.chunks[k];
            const uint8_t* s = sector(k);
            EXPECT_EQ(s[1], 0xF0);
            EXPECT_EQ(s[2], 0xE4);
            EXPECT_EQ(std::vector<uint8_t>(s + 3, s + 9), chunk.address_and_length);
            EXPECT_TRUE(zero_from(s, 9, 11));
            EXPECT_EQ(std::memcmp(s + 12, &data[chunk.data_from], chunk.data_length), 0);
            // A short last chunk is padded: with 80 bytes of data, 92 to 509 must be zero, with
            // nothing left over from the sector before.
            EXPECT_TRUE(zero_from(s, int(12 + chunk.data_length)));
        }
    }
}
