// The Windows side: where the drive scan starts, and what it lists.

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "device.h"
#include "platform.h"
#include "real_files.h"

TEST(WindowsVolumes, ScanStart)
{
    struct Row {
        const char* start;
        int index;
    } rows[] = {{"c:", 2}, {"z", 25}, {"a:", 0}, {"C:", 0}, {"1", 0}, {"", 0}, {nullptr, 0}, {"\xE9", 0}};
    for (const Row& row : rows)
        EXPECT_EQ(windows_scan_start(row.start), row.index) << (row.start ? row.start : "(null)");
}

TEST(WindowsVolumes, ListsPresentDrivesFromTheStartLetter)
{
    std::vector<PlatformVolume> volumes = platform_native_ops().volumes_list("c:");
    char previous = 'B';
    for (const PlatformVolume& volume : volumes) {
        ASSERT_EQ(volume.root.size(), 2u);
        EXPECT_EQ(volume.root[1], ':');
        EXPECT_GT(volume.root[0], previous); // ascending, never A or B
        EXPECT_LE(volume.label.size(), LABEL_SIZE - 1);
        previous = volume.root[0];
    }
}

// Names outside the local code page (a user folder named in another script):
// the ANSI calls could not open them; every path the device link is given
// as UTF-8 reaches the file system unchanged.
TEST(WindowsFiles, NonAsciiFolder)
{
    TempFolder base;
    const fs::path folder = base.path() / fs::u8path(u8"Zo\u00eb-\u0416\u0443\u043a-\u65e5\u672c");
    ASSERT_TRUE(fs::create_directory(folder));
    const std::string root = folder.u8string();
    check_reads_utf8(root);

    const std::string cmd = root + "\\CMD.CMD";
    const std::string sector = numbered_text(512);
    EXPECT_EQ(write_device_file(cmd.c_str(), sector.data(), 512), 512);
    EXPECT_EQ(fs::file_size(folder / "CMD.CMD"), 512u); // under its real name, not a mangled one

    // The scan finds a device drive in such a folder too.
    std::string ident(IDENT_OFFSET + BOUNCE_SIZE, '\0');
    std::memcpy(&ident[IDENT_OFFSET], "FIRMWARE-LABEL-16", 17);
    const std::string ident_path = root + "\\K-DRIVER.DMP";
    ASSERT_EQ(write_device_file(ident_path.c_str(), ident.data(), uint32_t(ident.size())), int32_t(ident.size()));
    find_device_restrict(root.c_str());
    EXPECT_TRUE(find_device("c:"));
    EXPECT_STREQ(device_drive_state.firmware_label, "FIRMWARE-LABEL-1");
    EXPECT_EQ(overwrite_device_file(cmd.c_str(), sector.data(), 256), 256);
    find_device_restrict(nullptr);

    EXPECT_EQ(windows_path_wide("\xC3("), std::wstring()); // no UTF-8: no name, nothing opened
    uint8_t dest[16];
    EXPECT_EQ(read_device_file("\xC3(", dest, 16, 0), 0);
}

TEST(WindowsVolumes, LabelCutBetweenCharacters)
{
    struct Row {
        const wchar_t* label;
        size_t capacity;
        const char* utf8;
    } rows[] = {
        {L"N64 DUMPER", 19, "N64 DUMPER"},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 19, "ABCDEFGHIJKLMNOPQRS"},
        {L"\u00c4\u00d6\u00dc\u00c4\u00d6\u00dc\u00c4\u00d6\u00dc\u00c4", 19, "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C"},
        {L"AB\u65e5\u672c", 4, "AB"},
        {L"A\U0001F3AE", 4, "A"},
        {L"A\U0001F3AE", 5, "A\xF0\x9F\x8E\xAE"},
        {L"", 19, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(windows_label_utf8(row.label, row.capacity), row.utf8) << row.utf8;
}

// A program that ends while it holds the device (killed, crashed) leaves
// its mutex abandoned: the next holder takes the device as free. (A thread
// that ends stands for the program: the mutex belongs to the thread that
// took it.)
TEST(WindowsLock, AbandonedHolderLeavesTheDeviceFree)
{
    const PlatformOps& ops = platform_native_ops();
    ASSERT_TRUE(ops.device_lock && ops.device_unlock);
    const uint64_t volume = 0x5eed000100000000ull | uint64_t(GetCurrentProcessId());
    intptr_t forgotten = 0;
    std::thread([&] { EXPECT_EQ(ops.device_lock(volume, forgotten), PlatformLock::Held); }).join();
    intptr_t next = 0;
    EXPECT_EQ(ops.device_lock(volume, next), PlatformLock::Held);
    ops.device_unlock(next);
    CloseHandle(reinterpret_cast<HANDLE>(forgotten));
}
