// The emulator through a real FUSE mount, driven by the client's own device
// link. Each suite runs against an emulator started by with_emulator.sh with
// the options that ctest gives it (see CMakeLists.txt).
#include "checksums.h"
#include "device.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t MIB = 1u << 20;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

Bytes file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes test_rom() {
    const Bytes rom = file_bytes(env("N64_TEST_ROM"));
    EXPECT_FALSE(rom.empty()) << "N64_TEST_ROM names no readable image";
    return rom;
}

uint8_t open_bus_byte(uint32_t address) {
    return static_cast<uint8_t>((address & 1) ? (address & 0xFE) : ((address & 0xFFFE) >> 8));
}

// What the cartridge bus shows from `address` for `count` bytes.
Bytes bus(const Bytes& rom, uint32_t address, size_t count) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t a = address + static_cast<uint32_t>(i);
        const uint32_t at = a - ROM_BASE_ADDRESS;
        out[i] = a >= ROM_BASE_ADDRESS && at < rom.size() ? rom[at] : open_bus_byte(a);
    }
    return out;
}

bool mounted() {
    std::ifstream in("/proc/self/mountinfo");
    const std::string mount = env("N64_EMU_MOUNT");
    std::string line;
    while (std::getline(in, line))
        if (line.find(" " + mount + " ") != std::string::npos)
            return true;
    return false;
}

bool wait_until(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

std::string firmware_id() {
    uint8_t id[FIRMWARE_ID_SIZE + 1] = {};
    if (!read_firmware_id(id, FIRMWARE_ID_SIZE))
        return "<unreadable>";
    return reinterpret_cast<const char*>(id);
}

// The machine's volumes narrowed to this suite's mount: other emulators
// mounted at the same time (other suites, a demo) must not be found instead.
std::vector<PlatformVolume> own_volumes(const char* start) {
    std::vector<PlatformVolume> own;
    for (const PlatformVolume& volume : platform_native_ops().volumes_list(start))
        if (volume.root == env("N64_EMU_MOUNT"))
            own.push_back(volume);
    return own;
}

class Mount : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(env("N64_EMU_MOUNT").empty()) << "run through with_emulator.sh";
        const PlatformOps& native = platform_native_ops();
        static const PlatformOps ops = {own_volumes, native.file_read, native.file_write, native.volume_id,
                                        native.file_overwrite};
        platform_ops_set(&ops);
        ASSERT_TRUE(find_device("c:"));
        ASSERT_EQ(env("N64_EMU_MOUNT"), std::string(device_drive_state.root_path));
    }
    void TearDown() override { platform_ops_set(nullptr); }
    std::string save_path(const char* name) { return env("N64_EMU_DIR") + "/" + name; }
};

using MountBasic = Mount;
using MountV64 = Mount;
using MountEeprom4k = Mount;
using MountEeprom16k = Mount;
using MountKill = Mount;
using MountFailReads = Mount;
using MountUnplugBytes = Mount;
using MountUnplugCommands = Mount;
using MountFirmware = Mount;
using MountNeverBootloader = Mount;
using MountBootloader = Mount;
using MountRate = Mount;

}  // namespace

TEST_F(MountBasic, FindsTheDriveAndItsLabels) {
    EXPECT_STREQ("N64DUMPER", device_drive_state.volume_label);
    EXPECT_STREQ("N64_PCB03_FW300", device_drive_state.firmware_label);
    EXPECT_EQ("N64_PCB03_FW300", firmware_id());
    uint8_t ident[1024];
    ASSERT_EQ(1024, read_driver_file(IDENT_OFFSET, ident, sizeof ident));
    EXPECT_STREQ("EMULATED DEVICE", reinterpret_cast<const char*>(ident + 16));
}

// CMD.CMD shows the size of the last batch: each send truncates it first.
TEST_F(MountBasic, CommandFileShowsTheLastBatch) {
    const std::string cmd = device_file_path("CMD.CMD");
    Bytes block(512, 0);
    ASSERT_EQ(1024, write_eeprom_block(0, block.data(), 0));
    EXPECT_EQ(1024u, std::filesystem::file_size(cmd));
    ASSERT_EQ(512, init_cartridge());
    EXPECT_EQ(512u, std::filesystem::file_size(cmd));
    Bytes content(1024, 0xEE);
    EXPECT_EQ(512, read_device_file(cmd.c_str(), content.data(), 1024, 0));
    EXPECT_EQ(Bytes(512, 0), Bytes(content.begin(), content.begin() + 512));  // reads as zeros
}

TEST_F(MountBasic, ConsecutiveReadsWalkThroughTheRom) {
    const Bytes rom = test_rom();
    ASSERT_EQ(8 * MIB, rom.size());
    ASSERT_EQ(512, init_cartridge());

    // A 512-byte read is served as 1024: the window moves on by 1024.
    Bytes small(512);
    EXPECT_EQ(1024, read_block(ROM_BASE_ADDRESS, small.data(), 512));
    EXPECT_EQ(bus(rom, ROM_BASE_ADDRESS, 512), small);
    Bytes big(MIB);
    EXPECT_EQ(int32_t(MIB), read_block(ROM_BASE_ADDRESS, big.data(), MIB));
    EXPECT_EQ(bus(rom, ROM_BASE_ADDRESS + 1024, MIB), big);

    // 12 MiB in one read: the kernel splits it, the window still walks once.
    ASSERT_EQ(512, init_cartridge());
    Bytes whole(12 * MIB);
    EXPECT_EQ(int32_t(12 * MIB), read_block(ROM_BASE_ADDRESS, whole.data(), 12 * MIB));
    EXPECT_TRUE(bus(rom, ROM_BASE_ADDRESS, 12 * MIB) == whole) << "12 MiB read differs (ROM then open bus)";

    ASSERT_EQ(512, init_cartridge());
    for (uint32_t piece = 0; piece < 8; ++piece) {
        ASSERT_EQ(int32_t(MIB), read_block(ROM_BASE_ADDRESS, big.data(), MIB));
        ASSERT_TRUE(std::equal(big.begin(), big.end(), rom.begin() + piece * MIB)) << "MiB " << piece;
    }
    EXPECT_EQ(int32_t(MIB), read_block(ROM_BASE_ADDRESS, big.data(), MIB));
    EXPECT_EQ(bus(rom, ROM_BASE_ADDRESS + 8 * MIB, MIB), big);  // open bus past the image
}

TEST_F(MountBasic, SramThroughTheWindowAndSaveFile) {
    Bytes data(32768);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 5 + (i >> 9));
    ASSERT_EQ(512, init_cartridge());
    EXPECT_GT(write_block(SAVE_BASE_ADDRESS, data.data(), int32_t(data.size())), 0);
    Bytes back(data.size());
    EXPECT_EQ(int32_t(data.size()), read_block(SAVE_BASE_ADDRESS, back.data(), uint32_t(back.size())));
    EXPECT_EQ(data, back);
    EXPECT_EQ(data, file_bytes(save_path("cart.sav")));
}

TEST_F(MountBasic, SectorWithBadCrcIsIgnored) {
    const Bytes rom = test_rom();
    ASSERT_EQ(512, init_cartridge());
    uint8_t sector[512] = {0x5A, GROUP_CART, CART_SET_ADDRESS, 0x00, 0x00, 0x40, 0x10};
    const uint16_t crc = crc16(sector, 512);
    sector[510] = static_cast<uint8_t>(crc >> 8);
    sector[511] = static_cast<uint8_t>(crc ^ 0x01);
    ASSERT_EQ(512, write_device_file(device_file_path("CMD.CMD").c_str(), sector, 512));
    Bytes got(1024);
    EXPECT_EQ(1024, read_block(ROM_BASE_ADDRESS, got.data(), 1024));
    EXPECT_EQ(bus(rom, ROM_BASE_ADDRESS, 1024), got);
}

TEST_F(MountBasic, OpenBusPastTheImage) {
    const uint32_t address = ROM_BASE_ADDRESS + 8 * MIB + 0x1230;
    ASSERT_EQ(512, init_cartridge());
    ASSERT_EQ(512, set_address(address));
    Bytes got(2048);
    EXPECT_EQ(2048, read_block(ROM_BASE_ADDRESS, got.data(), 2048));
    EXPECT_EQ(bus(Bytes(), address, 2048), got);
}

// A batch larger than one FUSE write reaches the device in pieces; every
// sector is still carried out, in order.
TEST_F(MountBasic, LargeBatchIsCarriedOutInOrder) {
    constexpr uint32_t sectors = 4096;  // 2 MiB in one write
    Bytes batch(sectors * SECTOR_SIZE, 0);
    for (uint32_t k = 0; k < sectors; ++k) {
        uint8_t* s = batch.data() + k * SECTOR_SIZE;
        const uint32_t address = ROM_BASE_ADDRESS + 0x100000 + 2 * k;
        s[1] = GROUP_CART;
        s[2] = CART_SET_ADDRESS;
        for (int i = 0; i < 4; ++i)
            s[3 + i] = static_cast<uint8_t>(address >> (8 * i));
    }
    ASSERT_EQ(512, init_cartridge());
    EXPECT_EQ(int32_t(batch.size()), send_command(batch.data(), uint32_t(batch.size())));
    Bytes got(1024);
    EXPECT_EQ(1024, read_block(ROM_BASE_ADDRESS, got.data(), 1024));
    EXPECT_EQ(bus(test_rom(), ROM_BASE_ADDRESS + 0x100000 + 2 * (sectors - 1), 1024), got);
}

TEST_F(MountV64, ImageInByteSwappedOrderIsServedBigEndian) {
    EXPECT_STREQ("MY DUMPER", device_drive_state.volume_label);  // --label, through the mount source
    const Bytes rom = test_rom();  // the big-endian original of the mounted .v64
    ASSERT_EQ(512, init_cartridge());
    Bytes got(MIB);
    EXPECT_EQ(int32_t(MIB), read_block(ROM_BASE_ADDRESS, got.data(), MIB));
    EXPECT_TRUE(std::equal(got.begin(), got.end(), rom.begin()));
}

namespace {

void check_eeprom(uint32_t size, const std::string& save_file) {
    ASSERT_EQ(512, init_cartridge());
    const struct {
        int32_t block;   // as the caller passes it; the device sees block & 3
        bool stored;
    } rows[] = {{0, true}, {1, size > 512}, {3, size > 1536}, {5, size > 512}};
    Bytes expected_file(size, 0xFF);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.block);
        Bytes data(512);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(i + 17 * row.block);
        EXPECT_EQ(1024, write_eeprom_block(0, data.data(), row.block));
        Bytes back(512, 0);
        EXPECT_EQ(1024, read_eeprom_block(0, back.data(), row.block));
        EXPECT_EQ(row.stored ? data : Bytes(512, 0xFF), back);
        if (row.stored)
            std::copy(data.begin(), data.end(), expected_file.begin() + (row.block & 3) * 512);
    }
    EXPECT_EQ(expected_file, file_bytes(save_file));
}

}  // namespace

TEST_F(MountEeprom4k, BlocksReadAndWritten) {
    check_eeprom(512, save_path("e4k.eep"));
}

TEST_F(MountEeprom16k, BlocksReadAndWritten) {
    check_eeprom(2048, save_path("e16k.eep"));
}

TEST_F(MountKill, SaveFileSurvivesSigkill) {
    Bytes data(512, 0x6B);
    ASSERT_EQ(512, init_cartridge());
    ASSERT_EQ(1024, write_eeprom_block(0, data.data(), 2));
    const pid_t pid = static_cast<pid_t>(std::atol(env("N64_EMU_PID").c_str()));
    ASSERT_GT(pid, 0);
    ASSERT_EQ(0, kill(pid, SIGKILL));
    ASSERT_TRUE(wait_until([pid] { return kill(pid, 0) != 0; }, 5000));
    const Bytes saved = file_bytes(save_path("kill.eep"));
    ASSERT_EQ(2048u, saved.size());
    EXPECT_EQ(data, Bytes(saved.begin() + 1024, saved.begin() + 1536));
    EXPECT_EQ(Bytes(512, 0xFF), Bytes(saved.begin(), saved.begin() + 512));
}

TEST_F(MountFailReads, ReadsFailAfterTheGivenBytes) {
    const Bytes rom = test_rom();
    ASSERT_EQ(512, init_cartridge());
    Bytes got(MIB);
    EXPECT_EQ(int32_t(MIB), read_block(ROM_BASE_ADDRESS, got.data(), MIB));
    EXPECT_TRUE(std::equal(got.begin(), got.end(), rom.begin()));
    EXPECT_LE(read_block(ROM_BASE_ADDRESS, got.data(), MIB), 0);
    EXPECT_TRUE(find_device("c:"));  // the drive itself is still there
}

TEST_F(MountUnplugBytes, DriveVanishesAfterTheGivenBytes) {
    ASSERT_EQ(512, init_cartridge());
    Bytes got(MIB);
    EXPECT_EQ(int32_t(MIB), read_block(ROM_BASE_ADDRESS, got.data(), MIB));
    EXPECT_TRUE(wait_until([] { return !mounted(); }, 5000)) << "the mount is still there";
    EXPECT_LE(read_block(ROM_BASE_ADDRESS, got.data(), MIB), 0);
    EXPECT_FALSE(find_device("c:"));
}

TEST_F(MountUnplugCommands, DriveVanishesAfterTheGivenCommands) {
    EXPECT_EQ(512, init_cartridge());
    EXPECT_EQ(512, set_address(ROM_BASE_ADDRESS));
    // The third command is carried out and the drive goes at once, so the
    // client's flush of that write may already find it gone: no result checked.
    set_address(ROM_BASE_ADDRESS);
    EXPECT_TRUE(wait_until([] { return !mounted(); }, 5000)) << "the mount is still there";

    // The mount point is a bare folder now: nothing reaches a device there.
    const std::string cmd = device_file_path("CMD.CMD");
    uint8_t reply[512];
    EXPECT_EQ(0, set_address(ROM_BASE_ADDRESS));
    EXPECT_EQ(0, read_eeprom_block(0, reply, 0));
    EXPECT_FALSE(std::filesystem::exists(cmd)) << "a stray " << cmd << " was created";
    EXPECT_FALSE(find_device("c:"));
}

namespace {

const uint8_t KEY[8] = {0xA5, 0x3C, 0x96, 0x0F, 0x5A, 0xC3, 0x69, 0xF0};  // the emulator's default

uint16_t write_bank_and_checksum(int bank) {
    const uint32_t address = 0x08004000 + bank * 1024;
    Bytes image(1024), coded(1024);
    for (size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<uint8_t>(i * 3 + bank);
        coded[i] = image[i] ^ KEY[(bank * 1024 + i) % 8];
    }
    EXPECT_TRUE(erase_bank(address));
    EXPECT_TRUE(write_flash(address, coded.data(), 1024));
    uint8_t sum[2] = {};
    EXPECT_TRUE(read_bank_checksum(address, sum));
    const uint16_t expected = emu::crc16_xmodem(image.data(), image.size());
    return static_cast<uint16_t>((sum[0] | sum[1] << 8) ^ expected);  // 0 when it matches
}

}  // namespace

TEST_F(MountFirmware, RestartIntoTheBootloaderAndBankChecksums) {
    uint8_t key[8] = {};
    ASSERT_TRUE(read_device_key(key, 8));
    EXPECT_EQ(0, std::memcmp(KEY, key, 8));
    ASSERT_GT(set_boot_mode(1), 0);
    ASSERT_GT(reboot_device(), 0);
    EXPECT_FALSE(find_device("c:"));  // the files fail while the device restarts
    ASSERT_TRUE(wait_until([] { return firmware_id() == "BOOT_N64X2"; }, 5000)) << firmware_id();
    ASSERT_TRUE(find_device("c:"));
    EXPECT_STREQ("BOOT_N64X2", device_drive_state.firmware_label);

    ASSERT_TRUE(begin_update());
    EXPECT_EQ(0, write_bank_and_checksum(3));
    EXPECT_NE(0, write_bank_and_checksum(2));  // --bad-bank 2
}

TEST_F(MountNeverBootloader, RestartStaysInTheApplication) {
    ASSERT_GT(set_boot_mode(1), 0);
    ASSERT_GT(reboot_device(), 0);
    EXPECT_TRUE(wait_until([] { return find_device("c:"); }, 5000));
    EXPECT_EQ("N64_PCB03_FW300", firmware_id());
}

TEST_F(MountBootloader, StartsInTheChosenBootloader) {
    EXPECT_EQ("BOOT_N64X3", firmware_id());
    EXPECT_STREQ("BOOT_N64X3", device_drive_state.firmware_label);
    ASSERT_GT(set_boot_mode(0), 0);
    ASSERT_GT(reboot_device(), 0);
    EXPECT_TRUE(wait_until([] { return firmware_id() == "N64_PCB03_FW300"; }, 5000)) << firmware_id();
}

// Only a lower bound: the limit must hold back a transfer, however fast the machine.
TEST_F(MountRate, TransfersAreHeldToTheRate) {
    ASSERT_EQ(512, init_cartridge());
    Bytes got(2 * MIB);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(int32_t(2 * MIB), read_block(ROM_BASE_ADDRESS, got.data(), 2 * MIB));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(450));  // 2 MiB at 4 MiB/s
}
