// DeviceModel driven in process: the device's side of the command sectors,
// the data window, save memory, the firmware state and the faults.
#include "checksums.h"
#include "device_model.h"
#include "rom_image.h"
#include "../temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

using namespace emu;

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Sectors built here from the documented layout, not with either side's code.
Bytes sector(uint8_t group, uint8_t code, std::initializer_list<std::pair<size_t, uint8_t>> bytes = {}) {
    // The last two bytes stay zero here, so a sector counts as good only after stamped() has
    // filled in its checksum. The extra bytes are written last and could overwrite the three
    // header bytes if given those positions.
    Bytes s(SECTOR_SIZE, 0);
    s[0] = 0x5A;
    s[1] = group;
    s[2] = code;
    for (const auto& b : bytes)
        s[b.first] = b.second;
    return s;
}

// Lowest byte first: 0x10000400 at offset 3 gives s[3]=0x00, s[4]=0x04, s[5]=0x00, s[6]=0x10.
void put_le32(Bytes& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The checksum covers bytes 0 to 509 and is stored high byte first, unlike the little-endian
// fields before it. Because its own two bytes are not covered, a sector that was stamped and then
// edited can simply be stamped again.
Bytes stamped(Bytes s) {
    const uint16_t crc = crc16_xmodem(s.data(), 510);
    s[510] = static_cast<uint8_t>(crc >> 8);
    s[511] = static_cast<uint8_t>(crc);
    return s;
}

Bytes set_address_sector(uint32_t address) {
    Bytes s = sector(0x10, 0x02);
    put_le32(s, 3, address);
    return stamped(s);
}

// The length field at bytes 7 and 8 carries the full data size, even when the copy is cut. The cut
// at 501 bytes keeps the payload within bytes 9 to 509, clear of the checksum. A test can thus
// declare a size the device must refuse, such as 257.
Bytes cart_write_sector(uint32_t address, const Bytes& data) {
    Bytes s = sector(0x10, 0x04);
    put_le32(s, 3, address);
    s[7] = static_cast<uint8_t>(data.size());
    s[8] = static_cast<uint8_t>(data.size() >> 8);
    std::copy(data.begin(), data.begin() + std::min<size_t>(data.size(), 501), s.begin() + 9);
    return stamped(s);
}

// One sector carries half of a 512-byte block: 256 equal bytes at positions 12 to 267. Filling a
// block takes two sectors, with half 0 and half 1.
Bytes eeprom_write_sector(uint8_t block, uint8_t half, uint8_t fill) {
    Bytes s = sector(0x10, 0x09, {{5, half}, {8, block}});
    std::fill(s.begin() + 12, s.begin() + 268, fill);
    return stamped(s);
}

// Commands that need no address are sent with a zero in bytes 3 to 6.
Bytes system_sector(uint8_t code, uint32_t address = 0) {
    Bytes s = sector(0xF0, code);
    put_le32(s, 3, address);
    return stamped(s);
}

// This only states which mode is wanted. The switch happens at the restart command that
// FirmwareTest::reboot sends after it.
Bytes boot_mode_sector(bool bootloader) {
    return stamped(sector(0xF0, 0x07, {{4, bootloader ? uint8_t{1} : uint8_t{0}}}));
}

// The length is not limited here: data starts at byte 12, so more than 498 bytes would run into
// the checksum. Callers pass at most 472.
Bytes flash_write_sector(uint32_t address, const uint8_t* data, size_t length) {
    Bytes s = sector(0xF0, 0xE4);
    put_le32(s, 3, address);
    s[7] = static_cast<uint8_t>(length);
    s[8] = static_cast<uint8_t>(length >> 8);
    std::memcpy(s.data() + 12, data, length);
    return stamped(s);
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The second term shifts the pattern by 13 from one 256-byte page to the next, so a window that is
// off by a page shows different bytes. Without it, i * 7 would repeat every 256 bytes.
Bytes test_rom(size_t size) {
    Bytes rom(size);
    for (size_t i = 0; i < size; ++i)
        rom[i] = static_cast<uint8_t>((i * 7 + (i >> 8) * 13) ^ 0x5C);
    return rom;
}

// The expected value where nothing answers on the bus. An even address yields bits 8 to 15 and an
// odd one the low byte with bit 0 cleared: 0x10123456 gives 0x34 and 0x10123457 gives 0x56.
uint8_t open_bus_byte(uint32_t address) {
    return static_cast<uint8_t>((address & 1) ? (address & 0xFE) : ((address & 0xFFFE) >> 8));
}

// Time moves only when a test adds to now, so delays can be checked to the millisecond without
// sleeping.
struct FakeClock {
    Clock::time_point now{};
    DeviceModel::Clock fn() {
        // The returned function keeps a pointer to this object, so the FakeClock must stay in
        // place for as long as a model uses it.
        return [this] { return now; };
    }
};

// Holds one model and the clock it runs on. Tests write batches of command sectors with send() and
// look at the effect through read() and dump(), or through the model's own accessors.
class ModelTest : public ::testing::Test {
protected:
    // Calling this again replaces the device and all its state, while the clock keeps its time.
    // The config is taken by value, so a test can go on comparing against its own config.rom
    // afterwards.
    void make(DeviceConfig config) {
        model_ = std::make_unique<DeviceModel>(std::move(config), clock_.fn());
    }
    // Each call opens the command file with truncation and writes at offset 0, which starts a new
    // batch. The open must succeed, so tests that expect a refused write call write_file directly.
    long send(const Bytes& batch) {
        EXPECT_EQ(0, model_->open_file(DeviceFile::Cmd, true));
        return model_->write_file(DeviceFile::Cmd, 0, batch.data(), batch.size());
    }
    // Without a result pointer a short or failed read fails the test. With one, the raw return
    // value is handed over, which may be a negative errno.
    Bytes read(DeviceFile file, uint64_t offset, size_t count, long* result = nullptr) {
        Bytes out(count, 0xEE);
        const long n = model_->read_file(file, offset, out.data(), count);
        if (result)
            *result = n;
        else
            EXPECT_EQ(static_cast<long>(count), n);
        // A negative count would turn into a huge size when cast, so errors give an empty vector.
        out.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return out;
    }
    // Reads at offset 0 move the data window along, so two equal calls in a row return consecutive
    // pieces of the bus.
    Bytes dump(uint64_t offset, size_t count) { return read(DeviceFile::Dump, offset, count); }
    // A cartridge whose save file already holds `initial`.
    void make_with_save(SaveType type, const std::string& path, const Bytes& initial) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load_save reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(initial.data()), initial.size());
        DeviceConfig config;
        config.save_type = type;
        config.save_path = path;
        make(config);
        std::string error;
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(model_->load_save(error)) << error;
    }

    // Declared before model_ so that it is destroyed after it: the model holds a function that
    // reads this clock.
    FakeClock clock_;
    std::unique_ptr<DeviceModel> model_;
};

// The tests use this to put the data window back at ROM_BUS_BASE and to clear the reply window.
const Bytes CART_INIT = stamped(sector(0x10, 0x01));

}  // namespace

// These are the published check values for the nine digits. The sector builders above use
// crc16_xmodem themselves, so an error in it could cancel out between test and device; this test
// pins it to an outside value.
TEST(Checksums, KnownVectors) {
    const char* text = "123456789";
    const auto* data = reinterpret_cast<const uint8_t*>(text);
    EXPECT_EQ(0x31C3, crc16_xmodem(data, 9));
    EXPECT_EQ(0xCBF43926u, crc32_ieee(data, 9));
}

// The rows share one model, so each one starts by resetting the window and compares the bad-sector
// counter by difference.
TEST_F(ModelTest, SectorIntake) {
    make(DeviceConfig{});
    Bytes bad_crc = set_address_sector(0x10001000);
    // Flips one bit of the stored checksum and leaves the marker and the address intact.
    bad_crc[511] ^= 1;
    Bytes bad_marker = set_address_sector(0x10002000);
    bad_marker[0] = 0x5B;
    // Stamping again makes the checksum fit the changed marker, so the marker alone can be the
    // reason for refusal.
    const Bytes bad_marker_stamped = stamped(bad_marker);  // right CRC, wrong marker

    struct Row {
        const char* name;
        Bytes batch;
        uint32_t base;
        uint64_t bad;
    } rows[] = {
        {"good sector", set_address_sector(0x10000400), 0x10000400, 0},
        {"bad CRC ignored", bad_crc, ROM_BUS_BASE, 1},
        {"bad marker ignored", bad_marker_stamped, ROM_BUS_BASE, 1},
        {"all sectors of a batch, in order", concat({set_address_sector(0x1), bad_crc, set_address_sector(0x2)}), 0x2, 1},
        {"trailing partial sector waits", concat({set_address_sector(0x3), Bytes(100, 0)}), 0x3, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts the base back to ROM_BUS_BASE, the value the two ignored-sector rows expect to find
        // unchanged.
        send(CART_INIT);
        const uint64_t bad_before = model_->bad_sectors();
        // The write reports the full batch size even when a sector in it is refused or unfinished;
        // a bad checksum is not a write error.
        EXPECT_EQ(static_cast<long>(row.batch.size()), send(row.batch));
        EXPECT_EQ(row.base, model_->window_base());
        EXPECT_EQ(row.bad, model_->bad_sectors() - bad_before);
        // The file size counts the bytes written, good or bad: 612 for the row with one sector and
        // 100 bytes more.
        EXPECT_EQ(row.batch.size(), model_->file_size(DeviceFile::Cmd));
    }
    // Reading the command file back gives zeros, not the sectors that were written.
    EXPECT_EQ(Bytes(512, 0), read(DeviceFile::Cmd, 0, 512));
}

TEST_F(ModelTest, SectorSplitAcrossWritesIsCarriedOutWhenComplete) {
    make(DeviceConfig{});
    const Bytes batch = concat({set_address_sector(0x10000800), set_address_sector(0x10000C00)});
    ASSERT_EQ(0, model_->open_file(DeviceFile::Cmd, true));
    // Pieces at increasing offsets, as FUSE hands over a large write.
    EXPECT_EQ(300, model_->write_file(DeviceFile::Cmd, 0, batch.data(), 300));
    // Only 300 of the first 512 bytes have arrived, so no command has run and the base is still
    // where a new device starts.
    EXPECT_EQ(ROM_BUS_BASE, model_->window_base());
    EXPECT_EQ(400, model_->write_file(DeviceFile::Cmd, 300, batch.data() + 300, 400));
    // 700 bytes complete the first sector. The remaining 188 belong to the second and must be kept
    // until the last piece brings the total to 1024.
    EXPECT_EQ(0x10000800u, model_->window_base());
    EXPECT_EQ(324, model_->write_file(DeviceFile::Cmd, 700, batch.data() + 700, 324));
    EXPECT_EQ(0x10000C00u, model_->window_base());
    EXPECT_EQ(1024u, model_->file_size(DeviceFile::Cmd));

    // A new batch (truncate, offset 0) drops an unfinished sector.
    ASSERT_EQ(0, model_->open_file(DeviceFile::Cmd, true));
    model_->write_file(DeviceFile::Cmd, 0, batch.data(), 200);
    ASSERT_EQ(0, model_->open_file(DeviceFile::Cmd, true));
    // These are the 312 bytes that would complete the 200 sent before. Had the truncation not
    // dropped those, 200 + 312 = 512 would form the first sector again and move the base back to
    // 0x10000800.
    model_->write_file(DeviceFile::Cmd, 0, batch.data() + 200, 312);
    EXPECT_EQ(0x10000C00u, model_->window_base());
    // Dropped and unfinished sectors are not counted as bad.
    EXPECT_EQ(0u, model_->bad_sectors());
}

TEST_F(ModelTest, DataWindowWalksFromOffsetZero) {
    DeviceConfig config;
    config.rom = test_rom(0x40000);
    make(config);
    const Bytes& rom = config.rom;
    send(CART_INIT);

    // The first read at offset 0 after a reset starts at the base itself. The second starts 1024
    // further on, after what the first one covered.
    EXPECT_EQ(Bytes(rom.begin(), rom.begin() + 1024), dump(0, 1024));
    EXPECT_EQ(Bytes(rom.begin() + 1024, rom.begin() + 2048), dump(0, 1024));
    // One long read split into pieces: only the piece at 0 moves the window,
    // the next offset-0 read starts after the largest extent.
    EXPECT_EQ(Bytes(rom.begin() + 2048, rom.begin() + 2048 + 0x8000), dump(0, 0x8000));
    // This offset is not 0, so the base stays at 2048 and the covered extent grows to 0x10000. The
    // next read at offset 0 therefore starts at 2048 + 0x10000.
    EXPECT_EQ(Bytes(rom.begin() + 2048 + 0x8000, rom.begin() + 2048 + 0x10000), dump(0x8000, 0x8000));
    EXPECT_EQ(Bytes(rom.begin() + 2048 + 0x10000, rom.begin() + 2048 + 0x10400), dump(0, 1024));
    // Re-reading inside the extent does not move the base.
    EXPECT_EQ(Bytes(rom.begin() + 2048 + 0x10200, rom.begin() + 2048 + 0x10400), dump(0x200, 0x200));

    // Setting an address also forgets the extent read so far: the next read starts exactly at
    // 0x100, not 0x100 plus the earlier length. CART_INIT below does the same for the start of the
    // ROM.
    send(set_address_sector(ROM_BUS_BASE + 0x100));
    EXPECT_EQ(Bytes(rom.begin() + 0x100, rom.begin() + 0x500), dump(0, 1024));
    send(CART_INIT);
    EXPECT_EQ(Bytes(rom.begin(), rom.begin() + 16), dump(0, 16));

    long n = 0;
    // Only 10 bytes lie between this offset and the end of the file. At the end itself a read
    // returns 0, as at the end of an ordinary file, and not an error.
    read(DeviceFile::Dump, DUMP_FILE_SIZE - 10, 100, &n);
    EXPECT_EQ(10, n);  // clipped to the file size
    read(DeviceFile::Dump, DUMP_FILE_SIZE, 100, &n);
    EXPECT_EQ(0, n);
}

TEST_F(ModelTest, BusContents) {
    DeviceConfig config;
    config.rom = test_rom(0x1000);
    config.save_type = SaveType::Sram;
    make(config);
    struct Row {
        const char* name;
        uint32_t address;
        bool open_bus;
    } rows[] = {
        {"ROM", ROM_BUS_BASE + 0xFF0, false},
        {"past the ROM image", ROM_BUS_BASE + 0x1000, true},
        {"crossing the end of the image", ROM_BUS_BASE + 0xFFC, false},
        {"top of the ROM area", 0x1FBFFFF0, true},
        {"unmapped", 0x04000000, true},
        {"past SRAM", SAVE_BUS_BASE + 0x8000, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Setting the address for each row keeps the reads independent, since otherwise the window
        // would move on from the row before.
        send(set_address_sector(row.address));
        const Bytes got = dump(0, 8);
        for (uint32_t i = 0; i < 8; ++i) {
            const uint32_t a = row.address + i;
            // Decided for each byte, not once per row. In the row that starts at 0xFFC, bytes 0 to
            // 3 come from the image and bytes 4 to 7 from the open bus.
            const bool in_rom = a >= ROM_BUS_BASE && a - ROM_BUS_BASE < 0x1000;
            EXPECT_EQ(in_rom ? config.rom[a - ROM_BUS_BASE] : open_bus_byte(a), got[i]) << "byte " << i;
        }
    }
    // Open bus: each 16-bit word is the low half of its address, high byte first.
    send(set_address_sector(0x10123456));
    EXPECT_EQ((Bytes{0x34, 0x56, 0x34, 0x58}), dump(0, 4));
}

TEST_F(ModelTest, SramWindowAndWrites) {
    DeviceConfig config;
    config.save_type = SaveType::Sram;
    make(config);
    Bytes piece(256);
    for (size_t i = 0; i < piece.size(); ++i)
        piece[i] = static_cast<uint8_t>(i ^ 0xA5);
    // One byte more than the 256 that the neighbouring write uses. All 257 bytes are really in the
    // sector, so only the declared length is at issue.
    Bytes too_long = cart_write_sector(SAVE_BUS_BASE + 0x300, Bytes(257, 0x11));

    // The write to the ROM area is well formed: it has no effect but does not count as a bad
    // sector, so the counter ends at 1 for the whole batch.
    send(concat({cart_write_sector(SAVE_BUS_BASE + 0x100, piece), too_long,
                 cart_write_sector(ROM_BUS_BASE, Bytes(16, 0x22)),
                 cart_write_sector(SAVE_BUS_BASE + 0x7FF8, Bytes(16, 0x33))}));
    EXPECT_EQ(1u, model_->bad_sectors());  // the 257-byte write is refused

    send(set_address_sector(SAVE_BUS_BASE));
    const Bytes sram = dump(0, 0x8000);
    EXPECT_EQ(piece, Bytes(sram.begin() + 0x100, sram.begin() + 0x200));
    // The refused write is dropped as a whole. Had it been shortened to 256 bytes, this range
    // would hold 0x11.
    EXPECT_EQ(Bytes(0x100, 0), Bytes(sram.begin() + 0x300, sram.begin() + 0x400));
    EXPECT_EQ(Bytes(8, 0x33), Bytes(sram.end() - 8, sram.end()));  // the rest fell past the end
    // What the bus shows and what the model would save must be the same bytes.
    EXPECT_EQ(sram, model_->save_memory());
}

TEST_F(ModelTest, FlashRamWindowIsReadOnly) {
    TempFolder folder;
    const std::string path = (folder.path() / "flashram_window.sav").string();
    Bytes image(FLASHRAM_ARRAY_SIZE);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 3);
    make_with_save(SaveType::FlashRam, path, image);
    // A cartridge write is not a way to store bytes directly in this save type; FlashRamTest below
    // changes the array through the chip's commands.
    send(cart_write_sector(SAVE_BUS_BASE, Bytes(16, 0)));  // ignored: not SRAM
    // Starts four bytes before the end, so a single read covers both the array and what lies after
    // it.
    send(set_address_sector(SAVE_BUS_BASE + FLASHRAM_ARRAY_SIZE - 4));
    const Bytes got = dump(0, 8);
    // The array size is a multiple of 256, so the last four values are those of -12, -9, -6 and
    // -3: 0xF4, 0xF7, 0xFA and 0xFD.
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<uint8_t>((FLASHRAM_ARRAY_SIZE - 4 + i) * 3), got[i]);
    for (uint32_t i = 4; i < 8; ++i)
        EXPECT_EQ(open_bus_byte(SAVE_BUS_BASE + FLASHRAM_ARRAY_SIZE - 4 + i), got[i]);
    send(set_address_sector(SAVE_BUS_BASE));
    EXPECT_EQ(0, dump(0, 4)[0]);
}

TEST_F(ModelTest, EepromBlocks) {
    struct Row {
        const char* name;
        SaveType type;
        uint8_t block;
        bool stored;
    } rows[] = {
        {"4K block 0", SaveType::Eeprom4k, 0, true},
        {"4K block 1 is past the end", SaveType::Eeprom4k, 1, false},
        {"16K block 3", SaveType::Eeprom16k, 3, true},
        {"16K block 7 wraps to 3", SaveType::Eeprom16k, 7, true},
        {"SRAM cartridge has no EEPROM", SaveType::Sram, 0, false},
    };
    // A 16K EEPROM has four blocks of 512 bytes, so block 7 lands on 7 mod 4 = 3. The 4K type has
    // only block 0 and does not wrap: block 1 stores nothing and reads as 0xFF.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DeviceConfig config;
        config.save_type = row.type;
        make(config);
        // Different fills for the two halves show that each goes to its own place in the block.
        send(concat({eeprom_write_sector(row.block, 0, 0x12), eeprom_write_sector(row.block, 1, 0x34)}));
        send(stamped(sector(0x10, 0x08, {{8, row.block}})));
        const Bytes reply = read(DeviceFile::Driver, 0, 1024);
        // The block fills the first 512 bytes of the reply and the rest of the 1024 stays zero,
        // also when no memory answers and the block reads as 0xFF.
        Bytes expected(1024, 0);
        std::fill_n(expected.begin(), 256, row.stored ? 0x12 : 0xFF);
        std::fill_n(expected.begin() + 256, 256, row.stored ? 0x34 : 0xFF);
        EXPECT_EQ(expected, reply);
        if (row.stored && row.type == SaveType::Eeprom16k) {
            // Block 7 and block 3 must both end up at byte 1536. Block 2 just before it still has
            // the erased value 0xFF.
            EXPECT_EQ(0x12, model_->save_memory()[3 * 512]);
            EXPECT_EQ(0xFF, model_->save_memory()[2 * 512]);  // other blocks untouched
        }
    }
}

TEST_F(ModelTest, DriverFileLayout) {
    DeviceConfig config;
    config.key = {{1, 2, 3, 4, 5, 6, 7, 8}};
    make(config);
    // Two strings, each with 15 characters and a terminating zero, fill the first 32 bytes. Zeros
    // follow to the end of the block.
    const Bytes ident = read(DeviceFile::Driver, IDENT_BLOCK_OFFSET, 1024);
    EXPECT_EQ("N64_PCB03_FW300", std::string(reinterpret_cast<const char*>(ident.data())));
    EXPECT_EQ(0, ident[15]);
    EXPECT_EQ("EMULATED DEVICE", std::string(reinterpret_cast<const char*>(ident.data() + 16)));
    EXPECT_EQ(Bytes(1024 - 32, 0), Bytes(ident.begin() + 32, ident.end()));
    // The same name at a second place, here in a 20-byte field: 15 characters and five zeros.
    const Bytes identity = read(DeviceFile::Driver, IDENTITY_OFFSET, 20);
    EXPECT_EQ("N64_PCB03_FW300", std::string(reinterpret_cast<const char*>(identity.data())));
    EXPECT_EQ(Bytes(5, 0), Bytes(identity.begin() + 15, identity.end()));

    send(system_sector(0x04));
    // The eight key bytes sit at the start of the reply window, followed by zeros.
    EXPECT_EQ((Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}), read(DeviceFile::Driver, 0, 10));
    send(CART_INIT);  // clears the reply window
    EXPECT_EQ(Bytes(10, 0), read(DeviceFile::Driver, 0, 10));
    long n = 0;
    read(DeviceFile::Driver, DRIVER_FILE_SIZE - 4, 1024, &n);
    EXPECT_EQ(4, n);
    EXPECT_EQ(DRIVER_FILE_SIZE, model_->file_size(DeviceFile::Driver));
}

namespace {

// A firmware image as the update writes it: the release name in bank 0,
// filler elsewhere, sent XORed with the device key.
Bytes firmware_image(const std::string& name) {
    Bytes image(FLASH_SIZE);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 11 + 3);
    // The copied length includes the terminating zero, so the name ends there and does not run on
    // into the filler.
    std::memcpy(image.data(), name.c_str(), name.size() + 1);
    return image;
}

}  // namespace

// Adds the update steps on top of ModelTest. Banks are 1024 bytes, and bank n starts at FLASH_BASE
// + n * 1024.
class FirmwareTest : public ModelTest {
protected:
    // The order matters: the mode must be stored before the restart command acts on it. With a
    // restart delay configured, the test has to move the clock on before the device answers again.
    void reboot(bool bootloader) {
        send(boot_mode_sector(bootloader));
        send(system_sector(0xFF));
    }
    // The reply holds the checksum low byte first, the reverse of the order used at the end of a
    // command sector.
    uint16_t checksum(int bank) {
        send(system_sector(0xE2, FLASH_BASE + bank * 1024));
        const Bytes r = read(DeviceFile::Driver, 0, 2);
        return static_cast<uint16_t>(r[0] | r[1] << 8);
    }
    // Takes the plain image and encodes it here. The bank is erased first because programming can
    // only clear bits. The three chunks of 472, 472 and 80 bytes add up to 1024.
    void write_bank(int bank, const Bytes& image, const std::array<uint8_t, 8>& key) {
        Bytes coded(1024);
        // The key position follows the offset in the image. Both 1024 and 472 are multiples of 8,
        // so each bank and each chunk begins at key byte 0.
        for (size_t k = 0; k < 1024; ++k)
            coded[k] = image[bank * 1024 + k] ^ key[(bank * 1024 + k) % 8];
        const uint32_t address = FLASH_BASE + bank * 1024;
        send(system_sector(0xE0, address));
        send(concat({flash_write_sector(address, coded.data(), 472),
                     flash_write_sector(address + 472, coded.data() + 472, 472),
                     flash_write_sector(address + 944, coded.data() + 944, 80)}));
    }
};

TEST_F(FirmwareTest, RestartDelayAndBootDecision) {
    DeviceConfig config;
    config.reboot_delay_ms = 1500;
    make(config);
    EXPECT_FALSE(model_->in_bootloader());
    reboot(true);
    long n = 0;
    // While it restarts, the device is still there but answers both reads and writes with an I/O
    // error.
    read(DeviceFile::Driver, IDENTITY_OFFSET, 20, &n);
    EXPECT_EQ(-EIO, n);
    EXPECT_EQ(-EIO, model_->write_file(DeviceFile::Cmd, 0, CART_INIT.data(), 512));
    // One millisecond before the delay is over the device must still be restarting; the next step
    // reaches exactly 1500 and it answers.
    clock_.now += std::chrono::milliseconds(1499);
    EXPECT_TRUE(model_->restarting());
    clock_.now += std::chrono::milliseconds(1);
    // The temporary vector lives until the end of the whole expression, long enough for the string
    // to copy from it.
    EXPECT_EQ("BOOT_N64X3", std::string(reinterpret_cast<const char*>(read(DeviceFile::Driver, IDENTITY_OFFSET, 20).data())));
    EXPECT_EQ("BOOT_N64X3", std::string(reinterpret_cast<const char*>(read(DeviceFile::Driver, IDENT_BLOCK_OFFSET, 16).data()), 10));

    reboot(false);
    clock_.now += std::chrono::milliseconds(1500);
    EXPECT_FALSE(model_->in_bootloader());
    EXPECT_EQ("N64_PCB03_FW300", model_->firmware_name());
}

TEST_F(FirmwareTest, UpdateCommandsNeedTheBootloaderAndBeginUpdate) {
    DeviceConfig config;
    config.reboot_delay_ms = 0;
    make(config);
    // A copy, not a reference, so that it keeps the old contents while the model's flash changes.
    const Bytes before = model_->flash();
    // Sent to the running application, this must not carry over: after the restart into the
    // bootloader an erase is still refused until the command is sent again.
    send(system_sector(0x0A));
    send(system_sector(0xE0, FLASH_BASE));  // application: ignored
    EXPECT_EQ(before, model_->flash());
    reboot(true);
    ASSERT_TRUE(model_->in_bootloader());
    send(system_sector(0xE0, FLASH_BASE));  // not armed yet: ignored
    EXPECT_EQ(before, model_->flash());
    send(system_sector(0x0A));
    // The address is rounded down to its bank, so all of bank 1 is erased and not just the part
    // from byte 17 on. Bank 0 must stay as it was.
    send(system_sector(0xE0, FLASH_BASE + 1024 + 17));  // any address inside bank 1
    EXPECT_EQ(Bytes(1024, 0xFF), Bytes(model_->flash().begin() + 1024, model_->flash().begin() + 2048));
    EXPECT_EQ(Bytes(before.begin(), before.begin() + 1024), Bytes(model_->flash().begin(), model_->flash().begin() + 1024));

    // Programming: data XOR key, ANDed into the cells.
    const uint8_t data[4] = {0x0F, 0xF0, 0x00, 0xFF};
    // Offset 8 is a multiple of the key length, so data[0] is decoded with key[0].
    send(flash_write_sector(FLASH_BASE + 1024 + 8, data, 4));
    const std::array<uint8_t, 8>& key = config.key;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(static_cast<uint8_t>(data[k] ^ key[k]), model_->flash()[1024 + 8 + k]);
    // Encoded so that it decodes to 0xF0. The cell keeps only bits set in both writes, which is
    // the old value with its lower four bits cleared.
    const uint8_t again[1] = {static_cast<uint8_t>(0xF0 ^ key[0])};  // programs 0xF0 into the same cell
    send(flash_write_sector(FLASH_BASE + 1024 + 8, again, 1));
    EXPECT_EQ(static_cast<uint8_t>((data[0] ^ key[0]) & 0xF0), model_->flash()[1024 + 8]);

    const uint64_t bad = model_->bad_sectors();
    // An empty chunk is refused and counted as bad, and so is one of 473 bytes, one over the 472
    // that write_bank uses.
    send(flash_write_sector(FLASH_BASE, data, 0));
    Bytes long_chunk = flash_write_sector(FLASH_BASE, data, 4);
    long_chunk[7] = 0xD9;  // 473
    long_chunk[8] = 0x01;
    // The length was changed after the checksum was made, so the sector must be stamped again;
    // otherwise it would be refused for its checksum instead of its length.
    send(stamped(long_chunk));
    EXPECT_EQ(bad + 2, model_->bad_sectors());

    // The reported checksum is taken over the decoded contents of the flash, not over the bytes as
    // they were sent.
    EXPECT_EQ(crc16_xmodem(model_->flash().data() + 1024, 1024), checksum(1));
}

TEST_F(FirmwareTest, FullUpdateRunsTheNewRelease) {
    struct Row {
        const char* name;
        int skip_bank;      // bank left erased
        std::string release;
        bool application;
    } rows[] = {
        {"complete image", -1, "N64_PCB03_FW312", true},
        {"one bank left blank", 7, "N64_PCB03_FW312", false},
        {"bank 0 without a release name", -1, "N64_PCB03_XX312", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DeviceConfig config;
        config.reboot_delay_ms = 0;
        config.key = {{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}};
        make(config);
        reboot(true);
        send(system_sector(0x04));
        // Sent after the restart into the bootloader, since the application ignores the update
        // commands.
        send(system_sector(0x0A));
        const Bytes image = firmware_image(row.release);
        for (int bank = 0; bank < FLASH_BANKS; ++bank) {
            if (bank == row.skip_bank) {
                // Erased but not programmed, which leaves the bank all 0xFF. That is enough for
                // the device to stay in the bootloader.
                send(system_sector(0xE0, FLASH_BASE + bank * 1024));
                continue;
            }
            write_bank(bank, image, config.key);
            // Compared with the plain image, so a mistake in the key handling shows up at the bank
            // where it happens.
            EXPECT_EQ(crc16_xmodem(image.data() + bank * 1024, 1024), checksum(bank)) << "bank " << bank;
        }
        reboot(false);
        // The application was asked for in each row; the contents of the flash decide whether it
        // runs. If they do not pass, the device comes up in the bootloader and shows the
        // bootloader's name.
        EXPECT_EQ(row.application, !model_->in_bootloader());
        EXPECT_EQ(row.application ? row.release : "BOOT_N64X3", model_->firmware_name());
    }
}

TEST_F(FirmwareTest, Faults) {
    DeviceConfig config;
    config.reboot_delay_ms = 0;
    config.bad_bank = 5;
    config.never_bootloader = true;
    config.bootloader = "BOOT_N64X2";
    make(config);
    // Refers to the model's own memory, so it must not be used after the next make() below, which
    // destroys that model.
    const Bytes& flash = model_->flash();
    EXPECT_EQ(crc16_xmodem(flash.data() + 4 * 1024, 1024), checksum(4));
    // Only the reported checksum is wrong; the flash contents of bank 5 are what the expected
    // value is computed from.
    EXPECT_NE(crc16_xmodem(flash.data() + 5 * 1024, 1024), checksum(5));
    reboot(true);
    EXPECT_FALSE(model_->in_bootloader());

    DeviceConfig start_in_boot;
    start_in_boot.start_in_bootloader = true;
    start_in_boot.bootloader = "BOOT_N64X2";
    start_in_boot.reboot_delay_ms = 0;
    make(start_in_boot);
    EXPECT_EQ("BOOT_N64X2", std::string(reinterpret_cast<const char*>(read(DeviceFile::Driver, IDENTITY_OFFSET, 20).data())));
    // A device that started in the bootloader can still leave it, because its flash holds a
    // complete release from the start.
    reboot(false);
    EXPECT_EQ("N64_PCB03_FW300", model_->firmware_name());
}

TEST_F(FirmwareTest, IdentityAsGivenUntilRestartAndFlakyBank) {
    for (const std::string identity : {"BOOT_N64X4", "", "OTHER_FAMILY_FW999_LONGER"}) {
        DeviceConfig config;
        config.reboot_delay_ms = 0;
        config.identity_override = true;
        config.identity = identity;
        config.bad_bank = 3;
        config.bad_bank_reads = 2;
        make(config);
        const Bytes shown = read(DeviceFile::Driver, IDENTITY_OFFSET, 20);
        // A name of 20 or more characters fills the field and leaves no terminating zero, so
        // strnlen bounds the search. The longest one here is cut to OTHER_FAMILY_FW999_L.
        EXPECT_EQ(identity.substr(0, 20), std::string(reinterpret_cast<const char*>(shown.data()), strnlen(reinterpret_cast<const char*>(shown.data()), 20)));
        const Bytes& flash = model_->flash();
        const uint16_t real = crc16_xmodem(flash.data() + 3 * 1024, 1024);
        EXPECT_NE(real, checksum(3));
        EXPECT_NE(real, checksum(3));
        EXPECT_EQ(real, checksum(3)) << "the flaky bank reads true after two reads";
        reboot(false);
        EXPECT_EQ("N64_PCB03_FW300", model_->firmware_name()) << "a restart shows the running firmware again";
    }
}

TEST_F(ModelTest, ReadAndUnplugFaults) {
    DeviceConfig config;
    config.rom = test_rom(0x10000);
    config.fail_reads_after = 3000;
    make(config);
    send(CART_INIT);
    // Uses up 2048 of the 3000 bytes, which leaves 3000 - 2048 = 952 for the next read.
    dump(0, 2048);
    long n = 0;
    const Bytes part = read(DeviceFile::Dump, 0, 2048, &n);
    EXPECT_EQ(952, n);  // served up to the limit
    EXPECT_EQ(Bytes(config.rom.begin() + 2048, config.rom.begin() + 3000), part);
    // With nothing left to serve, the result is an error and not 0, which would look like the end
    // of the file.
    read(DeviceFile::Dump, 0, 1024, &n);
    EXPECT_EQ(-EIO, n);
    read(DeviceFile::Driver, IDENT_BLOCK_OFFSET, 1024, &n);
    EXPECT_EQ(1024, n);  // only DUMP.ROM fails
    EXPECT_TRUE(model_->present());

    DeviceConfig bytes;
    bytes.unplug_after_bytes = 4096;
    make(bytes);
    // The read that reaches the limit is still delivered in full, and the drive is gone right
    // after it.
    dump(0, 4096);
    EXPECT_FALSE(model_->present());
    EXPECT_EQ(-ENOENT, model_->open_file(DeviceFile::Driver, false));
    read(DeviceFile::Driver, IDENT_BLOCK_OFFSET, 1024, &n);
    EXPECT_EQ(-ENOENT, n);

    DeviceConfig commands;
    commands.unplug_after_commands = 2;
    make(commands);
    send(concat({set_address_sector(0x100), set_address_sector(0x200), set_address_sector(0x300)}));
    // The unplugging takes effect between two sectors of the same batch, not at the end of the
    // write.
    EXPECT_EQ(0x200u, model_->window_base());  // the third never arrived
    EXPECT_FALSE(model_->present());
}

// Bit errors: one flipped bit in every stretch of N bytes served, at places
// that depend on the seed and differ between two passes over the same ROM.
TEST_F(ModelTest, BitFlipsDifferOnEveryPass) {
    const size_t size = 0x10000, every = 1000;
    // Counts differing bits, not bytes. Both vectors must have the same length, because only the
    // first one's size is checked.
    const auto flipped_bits = [](const Bytes& a, const Bytes& b) {
        size_t bits = 0;
        for (size_t i = 0; i < a.size(); ++i)
            bits += static_cast<size_t>(__builtin_popcount(a[i] ^ b[i]));
        return bits;
    };
    // Both passes run on one device, so the second continues the stream of bit errors where the
    // first stopped. Each call makes a new device and so starts the stream from its seed again.
    const auto two_passes = [&](uint64_t seed, size_t piece) {
        DeviceConfig config;
        config.rom = test_rom(size);
        config.bit_flips = every;
        config.bit_flip_seed = seed;
        make(config);
        std::vector<Bytes> passes;
        for (int pass = 0; pass < 2; ++pass) {
            // Moves the window back to the start of the ROM, without restarting the error stream.
            send(CART_INIT);
            Bytes image;
            // The loop variable only counts; the reads at offset 0 advance the window themselves.
            // The piece size must divide the ROM size, as 0x1000 and 0x400 do, or the image would
            // come out too long.
            for (size_t at = 0; at < size; at += piece) {
                const Bytes part = dump(0, piece);
                image.insert(image.end(), part.begin(), part.end());
            }
            passes.push_back(image);
        }
        return passes;
    };
    const Bytes rom = test_rom(size);
    const std::vector<Bytes> passes = two_passes(7, 0x1000);
    // 65536 bytes in stretches of 1000: the first pass has 66 stretches (the
    // last one cut), the second starts inside stretch 65 and ends in 131.
    const size_t first = flipped_bits(rom, passes[0]), second = flipped_bits(rom, passes[1]);
    // Stretch 65 has only 536 of its 1000 bytes in this pass, so its flipped bit may fall either
    // side of the cut.
    EXPECT_GE(first, 65u);
    EXPECT_LE(first, 66u);
    // This pass takes the last 464 bytes of stretch 65, the 65 full stretches 66 to 130 and 72
    // bytes of stretch 131. The two partial ones may each add a bit or not.
    EXPECT_GE(second, 65u);
    EXPECT_LE(second, 67u);
    EXPECT_GT(flipped_bits(passes[0], passes[1]), 100u) << "the passes flip different bits";
    // Checks stretches 0 to 63 one by one, so that the total cannot be right by having two flips
    // in one and none in another.
    for (size_t stretch = 0; stretch + 1 < size / every; ++stretch)
        EXPECT_EQ(1u, flipped_bits(Bytes(rom.begin() + stretch * every, rom.begin() + (stretch + 1) * every),
                                   Bytes(passes[0].begin() + stretch * every, passes[0].begin() + (stretch + 1) * every)))
            << "stretch " << stretch;
    // The places follow the stream, not how it is cut into reads; another seed moves them.
    EXPECT_EQ(passes, two_passes(7, 0x400));
    EXPECT_NE(passes[0], two_passes(8, 0x1000)[0]);

    DeviceConfig off;
    off.rom = rom;
    make(off);
    send(CART_INIT);
    // With no error rate set, the whole ROM comes back unchanged in a single read.
    EXPECT_EQ(rom, dump(0, size));
}

TEST_F(ModelTest, SaveFileWrittenBackAtOnce) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const fs::path& dir = folder.path();
    const std::string path = (dir / "game.eep").string();
    make_with_save(SaveType::Eeprom16k, path, Bytes(2048, 0x5A));
    EXPECT_EQ(0x5A, model_->save_memory()[2047]);

    // Block 2, second half: bytes 1280 to 1535 of the file. The checks below look at both sides of
    // the lower edge, 1279 and 1280.
    send(eeprom_write_sector(2, 1, 0xC3));
    Bytes on_disk;
    std::string error;
    // Nothing is closed or shut down before this read, so the file must have been written while
    // the command was carried out.
    ASSERT_TRUE(file_read_all(path, on_disk, error)) << error;
    EXPECT_EQ(model_->save_memory(), on_disk);
    EXPECT_EQ(0xC3, on_disk[2 * 512 + 256]);
    EXPECT_EQ(0x5A, on_disk[2 * 512 + 255]);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(1u, files);  // no temporary file left behind
}

// 0 means at once: the drive is gone at the first read or the first command,
// which is then never carried out.
TEST_F(ModelTest, UnplugCountsStartAtZero) {
    // A limit of -1 means that the drive is never unplugged for that reason.
    const struct {
        const char* name;
        int64_t after_bytes, after_commands;
        long read_result;    // of a 1024-byte DUMP.ROM read
        long write_result;   // of a two-sector batch
        uint32_t window;     // after the batch (when it was sent)
    } rows[] = {
        {"0 bytes", 0, -1, -ENOENT, -ENOENT, 0},
        {"1 byte", 1, -1, 1, -ENOENT, 0},
        {"0 commands", -1, 0, 1024, -ENOENT, ROM_BUS_BASE},
        {"1 command", -1, 1, 1024, 1024, 0x100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DeviceConfig config;
        config.unplug_after_bytes = row.after_bytes;
        config.unplug_after_commands = row.after_commands;
        make(config);
        long n = 0;
        read(DeviceFile::Dump, 0, 1024, &n);
        EXPECT_EQ(row.read_result, n);
        const Bytes batch = concat({set_address_sector(0x100), set_address_sector(0x200)});
        // Written without send(), because opening the file would already fail in the rows where
        // the drive is gone. When it goes away within the batch, as in the row with 1 command, the
        // write still reports all 1024 bytes.
        EXPECT_EQ(row.write_result, model_->write_file(DeviceFile::Cmd, 0, batch.data(), batch.size()));
        if (row.window != 0) {
            EXPECT_EQ(row.window, model_->window_base());
        }
        EXPECT_FALSE(model_->present());
    }
}

// A checksum request for an address outside the flash has no answer: the
// reply window must not keep the previous one.
TEST_F(ModelTest, ChecksumOutsideTheFlashClearsTheReply) {
    make(DeviceConfig{});
    send(system_sector(0x04));  // the key fills the reply
    send(system_sector(0xE2, 0x08004000 + 18 * 1024));
    EXPECT_EQ(Bytes(1024, 0), read(DeviceFile::Driver, 0, 1024));
}

namespace {

namespace fs = std::filesystem;

// A fresh folder for save files, removed afterwards.
struct SaveFolder {
    // The folder has to stay the first member, since dir refers to its path.
    TempFolder folder;
    const fs::path& dir = folder.path();
};

void file_put(const fs::path& path, const Bytes& data) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
}

// The error text is dropped, so the caller's comparison has to notice a failed read.
Bytes file_get(const fs::path& path) {
    Bytes data;
    std::string error;
    file_read_all(path.string(), data, error);
    return data;
}

}  // namespace

// A save file must hold the type's size, and be writable, before the device
// starts: otherwise the first write-back would cut it, or every save would
// live only in memory.
TEST_F(ModelTest, SaveFileCheckedAtStart) {
    const struct {
        const char* name;
        const char* file;    // under the folder
        size_t existing;     // bytes already in it; 0: none
        bool resize;
        std::string error;   // empty: starts
        size_t size_after_write;
    } rows[] = {
        {"new file", "new.eep", 0, false, "", 512},
        {"matching size", "ok.eep", 512, false, "", 512},
        {"another type's size", "sram.sav", 32768, false,
         "is 32768 bytes; eeprom4k saves are 512 bytes (--save-resize takes it anyway)", 32768},
        {"another size, resize asked", "big.sav", 32768, true, "", 512},
        {"missing folder", "no/such/folder.eep", 0, false, "cannot create a file beside", 0},
        {"folder is a file", "ok.eep/x.eep", 0, false, "cannot create a file beside", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SaveFolder folder;
        // Serves two rows: as a save of the right size, and as a plain file standing where a
        // folder is needed.
        file_put(folder.dir / "ok.eep", Bytes(512, 0x11));
        const fs::path path = folder.dir / row.file;
        if (row.existing)
            file_put(path, Bytes(row.existing, 0x22));
        DeviceConfig config;
        config.save_type = SaveType::Eeprom4k;
        config.save_path = path.string();
        config.save_resize = row.resize;
        make(config);
        std::string error;
        EXPECT_EQ(row.error.empty(), model_->load_save(error)) << error;
        // Looks for a part of the message only, so the text around it may vary.
        EXPECT_NE(std::string::npos, error.find(row.error)) << error;
        if (!row.error.empty())
            continue;
        send(eeprom_write_sector(0, 0, 0x33));
        // The first write-back stores the whole save memory, so with a resize asked for the file
        // shrinks from 32768 to 512 bytes here.
        EXPECT_EQ(row.size_after_write, file_get(path).size());
    }
}

// A write-back that fails is reported even without -v.
TEST_F(ModelTest, FailedWriteBackIsReported) {
    SaveFolder folder;
    DeviceConfig config;
    config.save_type = SaveType::Sram;
    config.save_path = (folder.dir / "sub" / "game.sav").string();
    fs::create_directories(folder.dir / "sub");
    make(config);
    std::string error;
    ASSERT_TRUE(model_->load_save(error)) << error;
    std::vector<std::string> warnings;
    // The logger holds a reference to the local vector, so commands that could warn must not be
    // sent once the vector is gone.
    model_->set_warning_logger([&](const std::string& line) { warnings.push_back(line); });
    // Removed only after load_save has accepted the path, so the failure comes from the write-back
    // and not from the check at the start.
    fs::remove_all(folder.dir / "sub");
    send(cart_write_sector(SAVE_BUS_BASE, Bytes(16, 0x44)));
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(0u, warnings[0].find("save file not written")) << warnings[0];
}

// A symbolic link given as the save file stays a link; its target gets the
// data and keeps its mode (and its owner, where that can be given).
TEST_F(ModelTest, SaveThroughASymbolicLink) {
    SaveFolder folder;
    const fs::path target = folder.dir / "real" / "game.eep";
    const fs::path link = folder.dir / "game.eep";
    fs::create_directories(target.parent_path());
    file_put(target, Bytes(2048, 0xFF));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // Giving a file to another user needs root, so the owner is set and checked only then. The
    // link and the mode are checked for any user.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(0, ::chown(target.c_str(), 4321, 4321));
    }
    // A relative target is resolved from the folder of the link, not from the working directory.
    fs::create_symlink("real/game.eep", link);

    DeviceConfig config;
    config.save_type = SaveType::Eeprom16k;
    config.save_path = link.string();
    make(config);
    std::string error;
    ASSERT_TRUE(model_->load_save(error)) << error;
    send(eeprom_write_sector(1, 0, 0x5C));

    // Replacing the given path by a new file would turn the link into a plain file and leave the
    // old data in the target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(0x5C, file_get(target)[512]);
    struct stat st;
    ASSERT_EQ(0, ::stat(target.c_str(), &st));
    // The mask removes the file type bits and keeps the permissions, which must still be the 0600
    // set above.
    EXPECT_EQ(0600u, st.st_mode & 07777);
    if (root) {
        EXPECT_EQ(4321u, st.st_uid);
    }
}

namespace {

// The chip takes its command words high byte first, unlike the little-endian fields of the sector
// that carries them.
Bytes be32(uint32_t word) {
    return {static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
            static_cast<uint8_t>(word)};
}

// A FlashRAM cartridge driven through CART_WRITE sectors and the data
// window, with the device's clock in the test's hand.
class FlashRamTest : public ModelTest {
protected:
    void make_flashram(FlashRamConfig chip = {}, std::string save_path = {}) {
        DeviceConfig config;
        config.save_type = SaveType::FlashRam;
        config.flashram = chip;
        config.save_path = std::move(save_path);
        make(config);
        std::string error;
        ASSERT_TRUE(model_->load_save(error)) << error;
    }
    void command(uint32_t word) { send(cart_write_sector(0x08010000, be32(word))); }
    // Sets the address before each read, so repeated calls look at the same place instead of
    // walking on through the window.
    Bytes port(size_t count, uint32_t offset = 0) {
        send(set_address_sector(SAVE_BUS_BASE + offset));
        return dump(0, count);
    }
    // The flags are in the last byte of the status word. This has a meaning only while the port
    // shows the status, not the array or the chip's identity.
    uint8_t status() { return port(4)[3]; }
    // Three steps in a fixed order: clear the page buffer, fill it through the port, then start
    // programming it into the given page. The last step leaves the port showing the status.
    void program(uint32_t page, const Bytes& data) {
        command(0xB4000000);
        send(cart_write_sector(SAVE_BUS_BASE, data));
        command(0xA5000000 | page);
    }
    void wait_ms(int ms) { clock_.now += std::chrono::milliseconds(ms); }
};

}  // namespace

TEST_F(FlashRamTest, CommandsSetWhatThePortReads) {
    const struct {
        FlashRamChip chip;
        Bytes code;
    } chips[] = {
        {FlashRamChip::Mx29l1100, {0x00, 0xC2, 0x00, 0x1E}},
        {FlashRamChip::Mx29l1101, {0x00, 0xC2, 0x00, 0x1D}},
        {FlashRamChip::Mn63f81, {0x00, 0x32, 0x00, 0xF1}},
    };
    for (const auto& row : chips) {
        SCOPED_TRACE(static_cast<int>(row.chip));
        FlashRamConfig chip;
        chip.chip = row.chip;
        make_flashram(chip);
        EXPECT_EQ(Bytes(16, 0xFF), port(16));  // read array at start, erased
        command(0xE1000000);
        const Bytes id = concat({{0x11, 0x11, 0x80, 0x01}, row.code});
        // Eight bytes of identity, a common first half and a code for the chip, repeat across the
        // port.
        EXPECT_EQ(concat({id, id}), port(16));
        EXPECT_EQ(id, port(8, 0x1000));  // repeated across the port
        command(0x12345678);              // no such command: the mode stays
        EXPECT_EQ(id, port(8));
        command(0xD2000000);
        EXPECT_EQ((Bytes{0x11, 0x11, 0x80, 0x00, 0x11, 0x11, 0x80, 0x00}), port(8));
        send(CART_INIT);  // leaves the chip's mode alone
        // The third byte of the status word is 0x80. If the reset had put the chip back to reading
        // its erased array, this would be 0xFF.
        EXPECT_EQ(0x80, port(4)[2]);
        // The command word in two 16-bit halves, high half first.
        send(concat({cart_write_sector(0x08010000, {0xF0, 0x00}), cart_write_sector(0x08010002, {0x00, 0x00})}));
        EXPECT_EQ(Bytes(8, 0xFF), port(8));
    }
}

TEST_F(FlashRamTest, ProgramAndEraseTakeTheirBusyTimes) {
    // The process number keeps test runs at the same time apart, and removing a leftover file
    // makes the chip start erased.
    const std::string path = ::testing::TempDir() + "flashram_busy_" + std::to_string(::getpid()) + ".fla";
    std::filesystem::remove(path);
    make_flashram({}, path);
    Bytes page(128);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<uint8_t>(i ^ 0x3C);

    program(3, page);
    EXPECT_EQ(FLASHRAM_PROGRAM_BUSY, status());
    command(0xF0000000);  // ignored while busy
    EXPECT_EQ(FLASHRAM_PROGRAM_BUSY, status());
    // The array changes when the busy time is over, not when the command arrives.
    EXPECT_EQ(0xFF, model_->save_memory()[3 * 128]);
    wait_ms(1);
    EXPECT_EQ(FLASHRAM_PROGRAM_DONE, status());
    EXPECT_EQ(page, Bytes(model_->save_memory().begin() + 3 * 128, model_->save_memory().begin() + 4 * 128));
    Bytes on_disk;
    std::string error;
    ASSERT_TRUE(file_read_all(path, on_disk, error)) << error;
    EXPECT_EQ(model_->save_memory(), on_disk);  // written back once done
    send(cart_write_sector(SAVE_BUS_BASE, Bytes(4, 0)));  // any word at the port clears the flags
    EXPECT_EQ(0, status());

    program(200, Bytes(128, 0x00));  // sector 1 (pages 128-255)
    wait_ms(1);
    // Page 130 selects the sector from 128 to 255, the one that also holds page 200; any page
    // number in it would do. The first command only selects, and the second starts the erase.
    command(0x4B000000 | 130);
    command(0x78000000);
    // Done flags stay until cleared; a new busy flag joins them.
    EXPECT_EQ(FLASHRAM_PROGRAM_DONE | FLASHRAM_ERASE_BUSY, status());
    send(cart_write_sector(SAVE_BUS_BASE, Bytes(2, 0)));  // the busy flag is no event: it stays
    EXPECT_EQ(FLASHRAM_ERASE_BUSY, status());
    // After 9 ms the erase must still be running, and 1 ms later it is done. The erase of the
    // whole chip below takes 50 ms and is checked the same way.
    wait_ms(9);
    EXPECT_EQ(FLASHRAM_ERASE_BUSY, status());
    wait_ms(1);
    EXPECT_EQ(FLASHRAM_ERASE_DONE, status());
    EXPECT_EQ(0xFF, model_->save_memory()[200 * 128]);
    EXPECT_EQ(page[0], model_->save_memory()[3 * 128]);  // another sector: kept

    // The set-up was used up by the erase before, so this command alone must not start another.
    command(0x78000000);  // no set-up: nothing starts
    EXPECT_EQ(FLASHRAM_ERASE_DONE, status());
    command(0x3C000000);
    command(0x78000000);
    wait_ms(49);
    // The done flag is left over from the sector erase, so the busy flag is the one that tells
    // whether this erase has ended.
    EXPECT_EQ(FLASHRAM_ERASE_BUSY | FLASHRAM_ERASE_DONE, status());
    wait_ms(1);
    EXPECT_EQ(FLASHRAM_ERASE_DONE, status());
    EXPECT_EQ(Bytes(FLASHRAM_ARRAY_SIZE, 0xFF), model_->save_memory());
    command(0xF0000000);
    EXPECT_EQ(Bytes(8, 0xFF), port(8, 3 * 128));
    ASSERT_TRUE(file_read_all(path, on_disk, error)) << error;
    EXPECT_EQ(model_->save_memory(), on_disk);
    std::filesystem::remove(path);
}

TEST_F(FlashRamTest, ProgramWithoutEraseOnlyClearsBits) {
    FlashRamConfig chip;
    chip.busy_ms = 0;
    make_flashram(chip);
    program(1023, Bytes(128, 0xF0));
    EXPECT_EQ(FLASHRAM_PROGRAM_DONE, status());  // busy time 0: done at once
    // No erase in between, so only bits set in both remain: 0xF0 & 0x3C = 0x30.
    program(1023, Bytes(128, 0x3C));
    // The page buffer starts as 0xFF after each 0xB4: bytes not sent leave the array alone.
    command(0xB4000000);
    // Only byte 4 of the buffer differs from 0xFF, so that cell becomes 0x30 & 0x0F = 0x00 and its
    // neighbours keep 0x30.
    send(cart_write_sector(SAVE_BUS_BASE + 4, {0x0F}));
    command(0xA5000000 | 1023);
    command(0xF0000000);
    EXPECT_EQ((Bytes{0x30, 0x30, 0x30, 0x30, 0x00, 0x30}), port(6, 1023 * 128));
    // Pages run from 0 to 1023. The refused command must not switch the port to the status either,
    // or the next read would not see the array.
    command(0xA5000000 | 1024);  // no such page
    EXPECT_EQ(0x30, port(1, 1023 * 128)[0]);  // still read array
}

TEST_F(FlashRamTest, StuckChipStaysBusyAndChangesNothing) {
    const std::string path = ::testing::TempDir() + "flashram_stuck_" + std::to_string(::getpid()) + ".fla";
    // Filled with a pattern instead of the erased value, so an erase that did go through would be
    // visible.
    Bytes image(FLASHRAM_ARRAY_SIZE);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 5);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
    FlashRamConfig chip;
    chip.stuck = true;
    make_flashram(chip, path);
    command(0x3C000000);
    command(0x78000000);
    // A minute is far beyond the 50 ms of a normal chip erase, so the busy flag is not just a
    // matter of waiting longer.
    wait_ms(60000);
    EXPECT_EQ(FLASHRAM_ERASE_BUSY, status());
    command(0xF0000000);
    EXPECT_EQ(FLASHRAM_ERASE_BUSY, status());
    EXPECT_EQ(image, model_->save_memory());
    Bytes on_disk;
    std::string error;
    ASSERT_TRUE(file_read_all(path, on_disk, error)) << error;
    // The file must be as untouched as the memory: an operation that never finishes writes nothing
    // back.
    EXPECT_EQ(image, on_disk);
    std::filesystem::remove(path);
}
