// The whole update procedure against the emulated device, mounted by
// with_emulator.sh with the options each suite gets in CMakeLists.txt, with a
// sleep that only records its waits. Runs without a mount (no device, a plain
// folder that looks like a device without the emulator marker) need no emulator.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../temp_folder.h"
#include "device.h"
#include "device_lock.h"
#include "firmware/update_procedure.h"
#include "firmware/update_thread.h"
#include "platform.h"

namespace {

using Lines = std::vector<std::string>;

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What a run reported, one entry per signal; sleeps are counted apart.
struct Report {
    Lines lines;
    std::vector<int> sleeps;
};

Report update(const std::atomic<bool>* stop = nullptr, const std::function<void(int)>& on_sleep = {},
           const FirmwarePackage& package = firmware_package_builtin())
{
    Report run;
    UpdateSink sink;
    sink.log = [&run](const QString& text) { run.lines.push_back(text.toStdString()); };
    sink.set_progress = [&run](int ile, int max) {
        run.lines.push_back("progress " + std::to_string(ile) + "/" + std::to_string(max));
    };
    sink.error = [&run](int err) { run.lines.push_back("error " + std::to_string(err)); };
    sink.sleep = [&run, &on_sleep](int ms) {
        run.sleeps.push_back(ms);
        if (on_sleep)
            on_sleep(ms);
    };
    firmware_update_run(package, sink, stop);
    return run;
}

Lines concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Lines finish(int err)
{
    return {"progress 1/1", "error " + std::to_string(err)};
}

const Lines COUNTDOWN = {"Try reboot to bootloader please wait....", "System reboot, please wait 5 s....",
                         "System reboot....4s", "System reboot....3s", "System reboot....2s",
                         "System reboot....1s", "System reboot....0s"};

// Banks from..to (descending) as the flash phase reports them; written ones
// say so, current ones show only their progress.
Lines banks(int from, int to, bool written = true)
{
    Lines lines;
    for (int j = from; j >= to; --j) {
        if (written)
            lines.push_back("Update success for bank: " + std::to_string(j));
        lines.push_back("progress " + std::to_string(FIRMWARE_BANKS - j) + "/18");
    }
    return lines;
}

const Lines FLASHED = concat({{"Updating..."}, banks(17, 0), {"Update firmware successful."}, finish(1)});

std::string firmware_id()
{
    uint8_t id[FIRMWARE_ID_SIZE + 1] = {};
    read_firmware_id(id, FIRMWARE_ID_SIZE);
    return reinterpret_cast<const char*>(id);
}

// Other emulators may be mounted on this machine at the same time: a suite
// sees only its own mount, or the folder named by volume_folder.
std::string volume_folder;
std::vector<PlatformVolume> own_volume(const char*)
{
    PlatformVolume volume;
    volume.root = volume_folder;
    volume.removable = true;
    return {volume};
}
void own_volume_only()
{
    static PlatformOps ops = platform_native_ops();
    ops.volumes_list = own_volume;
    platform_ops_set(&ops);
}

class Update : public ::testing::Test
{
protected:
    void SetUp() override
    {
        volume_folder = env("N64_EMU_MOUNT");
        ASSERT_FALSE(volume_folder.empty()) << "run through with_emulator.sh";
        own_volume_only();
    }
    void TearDown() override { platform_ops_set(nullptr); }

    // Sends the device into its bootloader the way the update does.
    void restart_into_bootloader()
    {
        ASSERT_TRUE(find_device("c:"));
        set_boot_mode(1);
        reboot_device();
        // Up to 30 s: a loaded machine can hold the emulator's restart for seconds.
        for (int i = 0; i < 1500 && firmware_id().compare(0, 9, "BOOT_N64X") != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ("BOOT_N64X3", firmware_id());
    }
};

using UpdateLatest = Update;
using UpdateNewer = Update;
using UpdateOlder = Update;
using UpdateBootloader = Update;
using UpdateUnknownBootloader = Update;
using UpdateEmptyIdentity = Update;
using UpdateNeverBootloader = Update;
using UpdateBadBank = Update;

TEST_F(UpdateLatest, SameVersionIsLeftAlone)
{
    EXPECT_EQ(concat({{"Current version is: N64_PCB03_FW312",
                       "Firmware is the latest version,\nDo not need update firmware."},
                      finish(1)}),
              update().lines);
}

TEST_F(UpdateNewer, NoDowngrade)
{
    EXPECT_EQ(concat({{"Current version is: N64_PCB03_FW400",
                       "Firmware is the latest version,\nDo not need update firmware."},
                      finish(1)}),
              update().lines);
}

TEST_F(UpdateOlder, FullPathThenAllBanksCurrent)
{
    const Report run = update();
    EXPECT_EQ(concat({{"Current version is: N64_PCB03_FW300"}, COUNTDOWN, FLASHED}), run.lines);
    // Five countdown seconds, 19 erase pauses (bank 0 twice), the restart.
    std::vector<int> waits(5, 1000);
    waits.insert(waits.end(), 19, 100);
    waits.push_back(1000);
    EXPECT_EQ(waits, run.sleeps);
    EXPECT_EQ("N64_PCB03_FW312", firmware_id());

    // Back in the bootloader with this release already flashed: only bank 0,
    // erased before the loop, is written again.
    restart_into_bootloader();
    EXPECT_EQ(concat({{"Current version is: BOOT_N64X3", "Updating..."}, banks(17, 1, false), banks(0, 0),
                      {"Update firmware successful."}, finish(1)}),
              update().lines);
    EXPECT_EQ("N64_PCB03_FW312", firmware_id());
}

TEST_F(UpdateBootloader, StraightToFlashingAndAStoppedRunIsResumed)
{
    // A stop asked for during the first bank's erase takes effect only once
    // that bank is written and verified.
    std::atomic<bool> stop{false};
    int erase_waits = 0;
    const Report stopped = update(&stop, [&](int ms) { stop = ms == 100 && ++erase_waits == 2; });
    EXPECT_EQ(concat({{"Current version is: BOOT_N64X3", "Updating..."}, banks(17, 17),
                      {"Update stopped; the device stays in its bootloader until the next update."}, finish(0)}),
              stopped.lines);
    EXPECT_EQ("BOOT_N64X3", firmware_id());

    EXPECT_EQ(concat({{"Current version is: BOOT_N64X3", "Updating..."}, banks(17, 17, false), banks(16, 0),
                      {"Update firmware successful."}, finish(1)}),
              update().lines);
    EXPECT_EQ("N64_PCB03_FW312", firmware_id());
}

TEST_F(UpdateUnknownBootloader, NotSupported)
{
    EXPECT_EQ(concat({{"Current version is: BOOT_N64X4", "Not support this device: BOOT_N64X4"}, finish(0)}),
              update().lines);
}

TEST_F(UpdateEmptyIdentity, NotSupported)
{
    EXPECT_EQ(concat({{"Current version is: ", "Not support this device: "}, finish(0)}), update().lines);
}

TEST_F(UpdateNeverBootloader, TenTriesThenTimeOut)
{
    const Report run = update();
    const Lines tries(10, "Not in bootloader,try once again....");
    EXPECT_EQ(concat({{"Current version is: N64_PCB03_FW300"}, COUNTDOWN, tries, {"Time out."}, finish(0)}),
              run.lines);
    EXPECT_EQ(std::vector<int>(15, 1000), run.sleeps);
}

TEST_F(UpdateBadBank, FailureThenASecondRunRecovers)
{
    EXPECT_EQ(concat({{"Current version is: N64_PCB03_FW300"}, COUNTDOWN, {"Updating..."}, banks(17, 10),
                      {"Error Write Firmware: 9", "Upgrade firmware failed!"}, finish(0)}),
              update().lines);
    EXPECT_EQ("BOOT_N64X3", firmware_id());

    // Banks 17..10 and 9 (written; only its checks failed) are current now.
    EXPECT_EQ(concat({{"Current version is: BOOT_N64X3", "Updating..."}, banks(17, 9, false), banks(8, 0),
                      {"Update firmware successful."}, finish(1)}),
              update().lines);
    EXPECT_EQ("N64_PCB03_FW312", firmware_id());
}

// A folder that answers like a device drive holding firmware 300 but lacks
// the emulator marker: what real hardware looks like to the client.
class UpdateHardware : public ::testing::Test
{
protected:
    void SetUp() override
    {
        volume_folder = temp.path().string();
        std::vector<char> driver(0x10000, 0);
        const std::string name = "N64_PCB03_FW300";
        std::copy(name.begin(), name.end(), driver.begin() + FIRMWARE_ID_OFFSET);
        std::copy(name.begin(), name.end(), driver.begin() + IDENT_OFFSET);
        std::ofstream(volume_folder + "/K-DRIVER.DMP", std::ios::binary).write(driver.data(), long(driver.size()));
        std::ofstream(volume_folder + "/CMD.CMD", std::ios::binary);
        own_volume_only();
        // The fake drive's device lock is named after the file system the
        // temporary folder is on, as other runs' fake drives are: it lives
        // in a runtime folder of this test.
        const std::filesystem::path runtime = temp.path() / "run";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        const char *before = std::getenv("XDG_RUNTIME_DIR");
        runtimeBefore = before ? std::optional<std::string>(before) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override
    {
        platform_ops_set(nullptr);
        if (runtimeBefore)
            setenv("XDG_RUNTIME_DIR", runtimeBefore->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    std::optional<std::string> runtimeBefore;
    bool command_sent() const { return std::filesystem::file_size(volume_folder + "/CMD.CMD") > 0; }

    TempFolder temp;
};

TEST_F(UpdateHardware, TestReleaseSendsNothing)
{
    ASSERT_FALSE(firmware_package_builtin().for_hardware()) << "this build carries a release for real devices";
    EXPECT_EQ(concat({{"Current version is: N64_PCB03_FW300",
                       "This build carries a test firmware package; it can only update the emulated device."},
                      finish(0)}),
              update().lines);
    EXPECT_FALSE(command_sent());
}

TEST_F(UpdateHardware, ReleaseForHardwareSkipsTheCheck)
{
    FirmwarePackage real = firmware_package_builtin();
    real.flags = FIRMWARE_FLAG_HARDWARE;
    const Lines lines = update(nullptr, {}, real).lines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("Try reboot to bootloader please wait....", lines[1]);
    EXPECT_TRUE(command_sent());
}

TEST(UpdateNoDevice, VersionsReadLikeTheCLibrary)
{
    const struct {
        const char* text;
        size_t length;
        long version;
    } cases[] = {
        {"312", 3, 312}, {"312\0\0\0", 6, 312}, {" \t+400", 7, 400}, {"-5", 2, -5}, {"31a2", 4, 31},
        {"", 0, 0}, {"abc", 3, 0}, {"3129", 3, 312}, // never read past the identity
        {"99999999999999999999", 20, 999999999},   // stops growing instead of overflowing
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.version, firmware_version_parse(c.text, c.length)) << c.text;
}

TEST(UpdateNoDevice, BusyDeviceIsLeftAlone)
{
    DeviceLock held; // a cartridge operation
    ASSERT_TRUE(held.owned());
    EXPECT_EQ(concat({{"The device is busy with another operation; update the firmware once it has finished."},
                      finish(0)}),
              update().lines);
}

TEST(UpdateNoDevice, Reported)
{
    static const PlatformOps none = {[](const char*) { return std::vector<PlatformVolume>(); },
                                     platform_native_ops().file_read, platform_native_ops().file_write};
    platform_ops_set(&none);
    EXPECT_EQ(concat({{"Can not found device Driver.", "Check that the dumper is plugged in and its drive is mounted."},
                      finish(0)}),
              update().lines);
    platform_ops_set(nullptr);
}

} // namespace
