// The Windows side: where the drive scan starts, and what it lists.

#include <gtest/gtest.h>

#include "device.h"
#include "platform.h"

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
