// The emulator through a real FUSE mount, driven by the client's own device
// link. Each suite runs against an emulator started by with_emulator.sh with
// the options that ctest gives it (see CMakeLists.txt).
#include "checksums.h"
#include "device.h"
#include "mount_point.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

bool mounted(const std::string& mount = env("N64_EMU_MOUNT")) {
    return emu::emulator_mounted_at(mount);
}

// The ceiling of every wait for a condition below: what takes milliseconds on
// an idle machine can take seconds on a loaded one.
constexpr int WAIT_MS = 30000;

bool wait_until(const std::function<bool()>& done, int ms = WAIT_MS) {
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
using MountRateSigint = Mount;
using MountRateSigterm = Mount;
using MountBigRom = Mount;
using MountStartup = Mount;

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct EmulatorRun {
    int status;       // exit status; -1 when it was still running and had to be stopped
    std::string err;  // what it wrote on stderr
};

// Starts another emulator with `args` and its stderr on err_fd.
pid_t emulator_start(const std::vector<std::string>& args, int err_fd) {
    std::vector<char*> argv{const_cast<char*>("n64-device-emu")};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string bin = env("N64_EMU_BIN");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err_fd, STDERR_FILENO);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// Runs another emulator with `args`. One still running after WAIT_MS has mounted
// instead of refusing: it is stopped (and so unmounts) and reported as -1.
EmulatorRun emulator_run(const std::vector<std::string>& args) {
    const std::string err_path = env("N64_EMU_DIR") + "/emulator-stderr.txt";
    const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = emulator_start(args, err_fd);
    close(err_fd);
    int status = 0;
    if (!wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        return {-1, file_text(err_path)};
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_text(err_path)};
}

// Unmounts a mount a test made itself, also when the test fails half-way.
struct MountGuard {
    std::string path;
    ~MountGuard() {
        const std::string command = "fusermount3 -u -z '" + path + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
        }  // not mounted (any more): nothing to do
    }
};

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
    ASSERT_TRUE(wait_until([pid] { return kill(pid, 0) != 0; }));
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
    EXPECT_TRUE(wait_until([] { return !mounted(); })) << "the mount is still there";
    EXPECT_LE(read_block(ROM_BASE_ADDRESS, got.data(), MIB), 0);
    EXPECT_FALSE(find_device("c:"));
}

TEST_F(MountUnplugCommands, DriveVanishesAfterTheGivenCommands) {
    EXPECT_EQ(512, init_cartridge());
    EXPECT_EQ(512, set_address(ROM_BASE_ADDRESS));
    // The third command is carried out and the drive goes at once, so the
    // client's flush of that write may already find it gone: no result checked.
    set_address(ROM_BASE_ADDRESS);
    EXPECT_TRUE(wait_until([] { return !mounted(); })) << "the mount is still there";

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
    ASSERT_TRUE(wait_until([] { return firmware_id() == "BOOT_N64X2"; })) << firmware_id();
    ASSERT_TRUE(find_device("c:"));
    EXPECT_STREQ("BOOT_N64X2", device_drive_state.firmware_label);

    ASSERT_TRUE(begin_update());
    EXPECT_EQ(0, write_bank_and_checksum(3));
    EXPECT_NE(0, write_bank_and_checksum(2));  // --bad-bank 2
}

TEST_F(MountNeverBootloader, RestartStaysInTheApplication) {
    ASSERT_GT(set_boot_mode(1), 0);
    ASSERT_GT(reboot_device(), 0);
    EXPECT_TRUE(wait_until([] { return find_device("c:"); }));
    EXPECT_EQ("N64_PCB03_FW300", firmware_id());
}

TEST_F(MountBootloader, StartsInTheChosenBootloader) {
    EXPECT_EQ("BOOT_N64X3", firmware_id());
    EXPECT_STREQ("BOOT_N64X3", device_drive_state.firmware_label);
    ASSERT_GT(set_boot_mode(0), 0);
    ASSERT_GT(reboot_device(), 0);
    EXPECT_TRUE(wait_until([] { return firmware_id() == "N64_PCB03_FW300"; })) << firmware_id();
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

// The drive holds three fixed files: changing the folder or the files'
// attributes is refused as not permitted, not as an unknown operation.
TEST_F(MountBasic, UnsupportedOperationsAreNotPermitted) {
    const std::string mount = env("N64_EMU_MOUNT") + "/";
    const std::string cmd = mount + "CMD.CMD";
    const struct {
        const char* name;
        std::function<int()> call;
    } rows[] = {
        {"create", [&] { return open((mount + "NEW.BIN").c_str(), O_WRONLY | O_CREAT, 0644); }},
        {"mkdir", [&] { return mkdir((mount + "DIR").c_str(), 0755); }},
        {"unlink", [&] { return unlink(cmd.c_str()); }},
        {"rename", [&] { return rename(cmd.c_str(), (mount + "OTHER.CMD").c_str()); }},
        {"symlink", [&] { return symlink("CMD.CMD", (mount + "LINK").c_str()); }},
        {"link", [&] { return link(cmd.c_str(), (mount + "HARD").c_str()); }},
        {"chmod", [&] { return chmod(cmd.c_str(), 0600); }},
        {"chown", [&] { return chown(cmd.c_str(), 4321, 4321); }},
        {"mknod", [&] { return mknod((mount + "FIFO").c_str(), S_IFIFO | 0644, 0); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        errno = 0;
        EXPECT_EQ(-1, row.call());
        EXPECT_EQ(EPERM, errno) << std::strerror(errno);
    }
    // Opening a file of the device with O_CREAT still opens it.
    const int fd = open(cmd.c_str(), O_WRONLY | O_CREAT, 0644);
    EXPECT_GE(fd, 0) << std::strerror(errno);
    if (fd >= 0)
        close(fd);
}

namespace {

// A transfer held to 1000 bytes a second (one request would take minutes)
// is under way when the signal comes: the mount must still go at once.
void check_signal_ends_a_slow_transfer(int signal) {
    ASSERT_EQ(512, init_cartridge());
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([done] {
        Bytes got(MIB);
        read_block(ROM_BASE_ADDRESS, got.data(), MIB);
        *done = true;
    }).detach();  // a read that never returned must not keep the test from ending
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(*done);
    const pid_t pid = static_cast<pid_t>(std::atol(env("N64_EMU_PID").c_str()));
    ASSERT_EQ(0, kill(pid, signal));
    EXPECT_TRUE(wait_until([] { return !mounted(); })) << "still mounted";
    EXPECT_TRUE(wait_until([pid] { return kill(pid, 0) != 0; })) << "the emulator is still running";
    EXPECT_TRUE(wait_until([done] { return done->load(); })) << "the read never returned";
}

}  // namespace

TEST_F(MountRateSigint, SignalEndsASlowTransfer) {
    check_signal_ends_a_slow_transfer(SIGINT);
}

TEST_F(MountRateSigterm, SignalEndsASlowTransfer) {
    check_signal_ends_a_slow_transfer(SIGTERM);
}

// One copy of a 64 MiB image, not two: the resident size stays well under
// twice the image.
TEST_F(MountBigRom, RomIsHeldOnce) {
    const std::string status = file_text("/proc/" + env("N64_EMU_PID") + "/status");
    const size_t at = status.find("VmRSS:");
    ASSERT_NE(std::string::npos, at);
    const long resident_kib = std::atol(status.c_str() + at + 6);
    EXPECT_GT(resident_kib, 64 * 1024);
    EXPECT_LT(resident_kib, 96 * 1024);
}

// What a second emulator refuses before it mounts anything.
TEST_F(MountStartup, Refusals) {
    const std::string dir = env("N64_EMU_DIR");
    std::ofstream(dir + "/plain-file") << "x";
    std::ofstream(dir + "/big.sav", std::ios::binary) << std::string(32768, '\x22');
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {"already an emulator's mount", {env("N64_EMU_MOUNT")}, "is already mounted"},
        {"mount point is a file", {dir + "/plain-file"}, "is not a folder"},
        {"save file of another type's size", {dir + "/m1", "--save-type", "eeprom4k", "--save", dir + "/big.sav"},
         "big.sav is 32768 bytes; eeprom4k saves are 512 bytes"},
        {"save file in a missing folder", {dir + "/m2", "--save-type", "sram", "--save", dir + "/none/x.sav"},
         "cannot create a file beside"},
        {"log file in a missing folder", {dir + "/m3", "--log", dir + "/none/emu.log"}, "cannot open the log file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const EmulatorRun run = emulator_run(row.args);
        EXPECT_EQ(1, run.status);
        EXPECT_NE(std::string::npos, run.err.find(row.message)) << run.err;
    }
    EXPECT_EQ(32768u, std::filesystem::file_size(dir + "/big.sav"));  // left as it was
    EXPECT_TRUE(find_device("c:"));  // the first mount still serves
}

// Under --daemon, stderr is gone: the log (commands with -v, and warnings
// always) goes to --log FILE.
TEST_F(MountStartup, DaemonLogsToTheLogFile) {
    const std::string dir = env("N64_EMU_DIR");
    const std::string mount = dir + "/daemon", log = dir + "/emu.log";
    std::filesystem::create_directories(dir + "/saves");
    MountGuard guard{mount};
    const EmulatorRun run = emulator_run({mount, "--daemon", "--log", log, "-v", "--save-type", "eeprom4k",
                                          "--save", dir + "/saves/game.eep", "--reboot-delay", "0"});
    ASSERT_EQ(0, run.status) << run.err;
    std::filesystem::rename(dir + "/saves", dir + "/saves-gone");  // the write-back will fail

    // Drive the daemon's mount through the device link.
    std::strcpy(device_drive_state.root_path, mount.c_str());
    device_drive_state.volume_id = 0;
    Bytes block(512, 0x6E);
    EXPECT_EQ(1024, write_eeprom_block(0, block.data(), 0));
    ASSERT_EQ(0, std::system(("fusermount3 -u '" + mount + "'").c_str()));
    EXPECT_TRUE(wait_until([&] { return file_text(log).find("CART_EEPROM_WRITE block 0 half 1") != std::string::npos; }))
        << file_text(log);
    EXPECT_NE(std::string::npos, file_text(log).find("save file not written")) << file_text(log);
}

// -v on a stderr pipe that nobody reads: far more log than the pipe holds
// must not stall the file system.
TEST_F(MountStartup, UnreadLogPipeDoesNotStallTheMount) {
    const std::string mount = env("N64_EMU_DIR") + "/unread";
    MountGuard guard{mount};
    int pipe_fds[2];
    ASSERT_EQ(0, pipe2(pipe_fds, O_CLOEXEC));
    const pid_t pid = emulator_start({mount, "-v", "--reboot-delay", "0"}, pipe_fds[1]);
    close(pipe_fds[1]);
    ASSERT_TRUE(wait_until([&] { return mounted(mount); }));

    std::strcpy(device_drive_state.root_path, mount.c_str());
    device_drive_state.volume_id = 0;
    auto done = std::make_shared<std::atomic<int>>(0);
    std::thread([done] {
        // 4096 commands, one log line each: some 150 KB against a 64 KiB pipe.
        Bytes batch(4096 * SECTOR_SIZE, 0);
        for (size_t k = 0; k < 4096; ++k) {
            batch[k * SECTOR_SIZE + 1] = GROUP_CART;
            batch[k * SECTOR_SIZE + 2] = CART_SET_ADDRESS;
        }
        for (int round = 0; round < 4; ++round)
            if (send_command(batch.data(), uint32_t(batch.size())) == int32_t(batch.size()))
                ++*done;
    }).detach();  // a stalled mount must not keep the test from ending
    EXPECT_TRUE(wait_until([done] { return *done == 4; })) << "the mount stalled on its log";
    uint8_t ident[1024];
    EXPECT_EQ(1024, read_driver_file(IDENT_OFFSET, ident, sizeof ident));

    kill(pid, SIGTERM);
    EXPECT_TRUE(wait_until([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; })) << "did not end";
    close(pipe_fds[0]);  // a stalled emulator gets EPIPE and can end
    if (kill(pid, SIGKILL) == 0)
        waitpid(pid, nullptr, 0);
}
