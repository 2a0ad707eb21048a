// Cartridge command sectors, byte for byte, and the CRC that closes them.

#include <functional>
#include <map>

#include "fake_platform.h"

namespace {

// Bit-by-bit CRC-16/XMODEM, independent of the library's table.
uint16_t crc_reference(const uint8_t* data, size_t n)
{
    // The register starts at 0, so an empty input gives 0. Each byte enters at the top, and each
    // of its eight shifts applies 0x1021 when the bit shifted out was 1.
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint16_t(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

// What one sector must hold: group, code and every non-zero byte in 3..509.
struct ExpectedSector {
    uint8_t group;
    uint8_t code;
    // Keyed by position in the sector. A position with no entry is expected to be 0, so a stray
    // byte is caught as well as a missing one.
    std::map<int, uint8_t> bytes;
};

// Gives odd values that depend on the seed: seed 1 starts 1, 9, 15 and seed 9 starts 9, 17, 23.
// Different seeds keep the data sent apart from the data a device file returns.
std::vector<uint8_t> pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 7 + seed) | 1; // never 0, so a missing byte shows
    return bytes;
}

// Zero bytes are left out because an absent entry already means 0. The value 0x08000100 at
// position 3 adds only 0x01 at 4 and 0x08 at 6.
void add_le32(std::map<int, uint8_t>& bytes, int at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        if (uint8_t(value >> (8 * i)))
            bytes[at + i] = uint8_t(value >> (8 * i));
}

void add_data(std::map<int, uint8_t>& bytes, int at, const uint8_t* data, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        bytes[at + int(i)] = data[i];
}

// Checks the whole file against the expected sectors, CRC included.
void expect_sectors(const std::vector<uint8_t>& file, const std::vector<ExpectedSector>& expected)
{
    // The size is a fatal check because the loop below indexes the file by the expected count; a
    // short file would be read past its end.
    ASSERT_EQ(file.size(), expected.size() * SECTOR_SIZE);
    for (size_t k = 0; k < expected.size(); ++k) {
        const uint8_t* sector = &file[k * SECTOR_SIZE];
        SCOPED_TRACE("sector " + std::to_string(k));
        EXPECT_EQ(sector[0], 0x5A);
        EXPECT_EQ(sector[1], expected[k].group);
        EXPECT_EQ(sector[2], expected[k].code);
        for (int i = 3; i < 510; ++i) {
            auto it = expected[k].bytes.find(i);
            ASSERT_EQ(sector[i], it == expected[k].bytes.end() ? 0 : it->second) << "byte " << i;
        }
        // The CRC covers bytes 0 to 509, including the marker, group and code, and is stored with
        // its high byte first, unlike the little-endian addresses.
        uint16_t crc = crc_reference(sector, 510);
        EXPECT_EQ(sector[510], crc >> 8);
        EXPECT_EQ(sector[511], crc & 0xFF);
    }
}

struct CommandRow {
    const char* name;
    std::function<int32_t()> call;
    int32_t result;
    std::vector<ExpectedSector> sectors;
};

// Runs each row against a fresh fake and checks one write of CMD.CMD.
class CommandTest : public FakePlatformTest {
protected:
    void run_rows(const std::vector<CommandRow>& rows)
    {
        for (const CommandRow& row : rows) {
            SCOPED_TRACE(row.name);
            // Log and files are emptied so that the single write and the file content belong to
            // this row alone. Naming CMD.CMD without a value creates it as an empty file, and
            // K-DRIVER.DMP holds the reply that an EEPROM read picks up.
            fake().log.clear();
            fake().files.clear();
            fake().files[path_of("CMD.CMD")];
            fake().files[path_of("K-DRIVER.DMP")] = pattern(0x10000, 9);
            EXPECT_EQ(row.call(), row.result);
            std::vector<FakeAccess> writes = fake().writes();
            // Rows with a length of 0 are held to this as well: one write is logged and CMD.CMD
            // stays empty. Reads of the reply file are not in this list.
            ASSERT_EQ(writes.size(), 1u); // a batch always goes in one write
            EXPECT_EQ(writes[0].path, path_of("CMD.CMD"));
            expect_sectors(cmd_file(), row.sectors);
        }
    }
};

} // namespace

TEST(Crc16, KnownValues)
{
    struct Row {
        const char* text;
        uint16_t crc;
    } rows[] = {{"123456789", 0x31C3}, {"A", 0x58E5}, {"", 0x0000}};
    for (const Row& row : rows) {
        std::vector<uint8_t> data(row.text, row.text + std::strlen(row.text));
        // The length handed to crc16 includes the two checksum bytes at the end, which it leaves
        // out. For "A" it gets 3 bytes and computes over one, giving 0x58E5.
        data.resize(data.size() + 2, 0xEE); // the checksum slot is not covered
        EXPECT_EQ(crc16(data.data(), uint32_t(data.size())), row.crc) << row.text;
    }
    EXPECT_EQ(crc16(nullptr, 0), 0);
    std::vector<uint8_t> sector = pattern(512, 3);
    // The same rule on a full sector: 512 passed to crc16 must equal the reference over 510.
    EXPECT_EQ(crc16(sector.data(), 512), crc_reference(sector.data(), 510));
}

TEST_F(CommandTest, CartridgeCommands)
{
    // Static storage lets the lambda below use the array without capturing it.
    static uint8_t reply[512];
    const std::vector<uint8_t> eeprom = pattern(512, 5);
    const uint32_t addresses[] = {0x10000000, 0x08000010};
    // Only the low half of each value is sent, low byte first: 0xABCD1234 puts 0x34 at byte 9 and
    // 0x12 at byte 10, and 0xABCD appears nowhere.
    const uint32_t values[] = {0xABCD1234, 0x00005678};
    // A block of 512 bytes goes out as two sectors with 256 data bytes each from byte 12; byte 5
    // is 1 in the second one.
    std::map<int, uint8_t> eeprom_half0{{8, 2}}, eeprom_half1{{5, 1}, {8, 2}};
    add_data(eeprom_half0, 12, eeprom.data(), 256);
    add_data(eeprom_half1, 12, eeprom.data() + 256, 256);

    // The result counts bytes moved: 512 per command sector, and for the EEPROM read another 512
    // for the reply, which makes 1024. The bus word 0xA5000123 is split into halves, with 0xA500
    // at 0x08010000 and 0x0123 two bytes further, each in its own sector.
    run_rows({
        {"init", [] { return init_cartridge(); }, 512, {{0x10, 0x01, {}}}},
        {"set address rom", [] { return set_address(0x10000000); }, 512, {{0x10, 0x02, {{6, 0x10}}}}},
        {"set address mixed", [] { return set_address(0x12345678); }, 512,
         {{0x10, 0x02, {{3, 0x78}, {4, 0x56}, {5, 0x34}, {6, 0x12}}}}},
        {"eeprom read block 5", [] { return read_eeprom_block(0x1234, reply, 5); }, 1024,
         {{0x10, 0x08, {{8, 1}}}}},
        {"eeprom write block 6", [&] { return write_eeprom_block(0x99, eeprom.data(), 6); }, 1024,
         {{0x10, 0x09, eeprom_half0}, {0x10, 0x09, eeprom_half1}}},
        {"write words", [&] { return write_words(addresses, values, 2); }, 1024,
         {{0x10, 0x04, {{6, 0x10}, {7, 2}, {9, 0x34}, {10, 0x12}}},
          {0x10, 0x04, {{3, 0x10}, {6, 0x08}, {7, 2}, {9, 0x78}, {10, 0x56}}}}},
        // The bus is big-endian: byte 9 lands at the address, so it carries the high byte.
        {"bus word", [] { return write_bus_word(0x08010000, 0xA5000123); }, 1024,
         {{0x10, 0x04, {{5, 0x01}, {6, 0x08}, {7, 2}, {9, 0xA5}}},
          {0x10, 0x04, {{3, 0x02}, {5, 0x01}, {6, 0x08}, {7, 2}, {9, 0x01}, {10, 0x23}}}}},
    });
    EXPECT_EQ(std::memcmp(reply, pattern(512, 9).data(), 512), 0); // the EEPROM reply is copied
}

// The 512-byte piece cannot ride in one sector (bytes 9..509 hold 501), so
// write_block sends 256-byte pieces: one sector each, address + 256*k.
TEST_F(CommandTest, WriteBlockSendsPiecesOf256)
{
    const uint32_t address = 0x08000000;
    const std::vector<uint8_t> src = pattern(32768, 1);
    // Builds the expected sectors for a given length. For 512 bytes it yields two, addressed
    // 0x08000000 and 0x08000100, each with a length of 256, which shows as 0x01 at byte 8.
    auto block_sectors = [&](uint32_t length) {
        std::vector<ExpectedSector> sectors;
        for (uint32_t offset = 0; offset < length; offset += 256) {
            uint32_t piece = std::min<uint32_t>(256, length - offset);
            ExpectedSector sector{0x10, 0x04, {}};
            add_le32(sector.bytes, 3, address + offset);
            add_le32(sector.bytes, 7, piece); // LE16 length; its upper bytes are 0 and not added
            add_data(sector.bytes, 9, src.data() + offset, piece);
            sectors.push_back(sector);
        }
        return sectors;
    };
    // Spelled out for the small cases: 257 bytes = a full piece + a 1-byte piece.
    std::map<int, uint8_t> full{{6, 0x08}, {8, 0x01}}, one{{4, 0x01}, {6, 0x08}, {7, 1}};
    // These two maps are written by hand so that the small rows do not depend on the loop above,
    // which is used only for the larger ones.
    add_data(full, 9, src.data(), 256);
    add_data(one, 9, src.data() + 256, 1);

    // The result is the size of the commands, not of the data: 1 byte costs a whole sector of 512,
    // and 32768 bytes make 128 sectors, or 65536. A zero or negative length returns 0.
    run_rows({
        {"1 byte", [&] { return write_block(address, src.data(), 1); }, 512,
         {{0x10, 0x04, {{6, 0x08}, {7, 1}, {9, src[0]}}}}},
        {"256 bytes", [&] { return write_block(address, src.data(), 256); }, 512, {{0x10, 0x04, full}}},
        {"257 bytes", [&] { return write_block(address, src.data(), 257); }, 1024,
         {{0x10, 0x04, full}, {0x10, 0x04, one}}},
        {"512 bytes", [&] { return write_block(address, src.data(), 512); }, 1024, block_sectors(512)},
        {"32768 bytes", [&] { return write_block(address, src.data(), 32768); }, 65536, block_sectors(32768)},
        {"0 bytes", [&] { return write_block(address, src.data(), 0); }, 0, {}},
        {"negative", [&] { return write_block(address, src.data(), -4); }, 0, {}},
        {"no words", [&] { return write_words(nullptr, nullptr, 0); }, 0, {}},
    });
}

TEST_F(CommandTest, SendCommandStampsTheCallersBatch)
{
    // The marker and the CRC are written into the caller's own buffer, so it must be writable. The
    // 0x11 in byte 0 is there to be overwritten, and the second sector gets a marker and CRC of
    // its own.
    std::vector<uint8_t> batch(1024, 0);
    batch[0] = 0x11;
    batch[512 + 1] = 0x10;
    EXPECT_EQ(send_command(batch.data(), 1024), 1024);
    EXPECT_EQ(batch[0], 0x5A);
    EXPECT_EQ(batch[512], 0x5A);
    EXPECT_EQ((batch[1022] << 8) | batch[1023], crc_reference(&batch[512], 510));
    // Equal content shows that the stamping is done before the batch is written.
    EXPECT_EQ(cmd_file(), batch);
}

// A length that ends inside a sector would stamp and send bytes past the batch.
TEST_F(CommandTest, SendCommandRefusesPartSectors)
{
    // The lengths lie on either side of one sector and just below two, so rounding down or up
    // would both be noticed.
    for (uint32_t length : {1u, 511u, 513u, 1023u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> batch(1024, 0x11);
        fake().log.clear();
        EXPECT_EQ(send_command(batch.data(), length), 0);
        // The fill of 0x11 differs from the marker 0x5A, so a stamp made before the refusal would
        // show. The empty log below rules out any access to the device.
        EXPECT_EQ(batch, std::vector<uint8_t>(1024, 0x11));
        EXPECT_TRUE(fake().log.empty());
    }
}

TEST_F(CommandTest, InitFillsTheTableEvenWhenTheSendFails)
{
    // The table is reset first, so the pointers checked below must come from this call and not
    // from an earlier test.
    cart_io_table = CartIoTable{};
    fake().refused.insert(path_of("CMD.CMD"));
    EXPECT_EQ(init_cartridge(), 0);
    EXPECT_EQ(cart_io_table.set_address, &set_address);
    EXPECT_EQ(cart_io_table.read_block, &read_block);
    EXPECT_EQ(cart_io_table.write_words, &write_words);
    EXPECT_EQ(cart_io_table.write_block, &write_block);
}

// A read whose command did not reach the device would deliver the window or
// reply of an earlier command as its data.
TEST_F(CommandTest, ReadsWhoseCommandFailedDeliverNothing)
{
    struct Row {
        const char* name;
        // A lambda that captures nothing converts to a plain function pointer, so each row
        // receives its destination as an argument.
        int32_t (*read)(uint8_t* dest);
    } rows[] = {
        {"save read", [](uint8_t* dest) { return read_block(SAVE_BASE_ADDRESS, dest, 1024); }},
        {"EEPROM block", [](uint8_t* dest) { return read_eeprom_block(0, dest, 1); }},
    };
    std::vector<uint8_t> dest(1024);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake().files.clear();
        // Both files that a read could take its data from exist and are filled. A result of 0 can
        // therefore only come from the refused command, not from a missing source.
        fake().files[path_of("DUMP.ROM")] = pattern(0x4000, 4);
        fake().files[path_of("K-DRIVER.DMP")] = pattern(0x10000, 9);
        fake().refused.insert(path_of("CMD.CMD"));
        EXPECT_EQ(row.read(dest.data()), 0);
        fake().refused.clear();
    }
}

TEST_F(CommandTest, ReadBlockSetsOnlyTheSaveBase)
{
    struct Row {
        uint32_t address;
        // The rows expect a set-address command only for 0x08000000 exactly; 0x08000200 lies just
        // above it and still gets none.
        bool sets_address;
    } rows[] = {{0x08000000, true}, {0x08000200, false}, {0x10000000, false}, {0, false}};
    std::vector<uint8_t> window = pattern(0x4000, 4);
    std::vector<uint8_t> dest(8192);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        fake().log.clear();
        fake().files.clear();
        fake().files[path_of("CMD.CMD")];
        fake().files[path_of("DUMP.ROM")] = window;
        // The result counts the data alone: it is 8192 whether or not a 512-byte command went out
        // first.
        EXPECT_EQ(read_block(row.address, dest.data(), 8192), 8192);
        EXPECT_EQ(std::memcmp(dest.data(), window.data(), 8192), 0);
        // Two accesses are the command and then the read, one is the read alone. The check is
        // fatal because the code below takes the last entry of the log, which must be the read.
        ASSERT_EQ(fake().log.size(), row.sets_address ? 2u : 1u);
        if (row.sets_address)
            expect_sectors(cmd_file(), {{0x10, 0x02, {{6, 0x08}}}});
        const FakeAccess& read = fake().log.back();
        EXPECT_FALSE(read.write);
        EXPECT_EQ(read.path, path_of("DUMP.ROM"));
        EXPECT_EQ(read.offset, 0u); // the address never reaches the file offset
        EXPECT_EQ(read.count, 8192u);
    }
}
