// Telling from the mount table whether a folder is already an emulator's mount.
#include "mount_point.h"

#include <gtest/gtest.h>

TEST(MountPoint, EmulatorMountsInTheTable) {
    const std::string table =
        "27 1 253:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "43 27 0:55 / /tmp/emu rw,nosuid - fuse.n64-device-emu N64DUMPER rw,user_id=0\n"
        "44 27 0:56 / /tmp/my\\040dev rw shared:7 - fuse.n64-device-emu MY\\040DUMPER rw\n"
        "45 27 0:57 / /tmp/other rw - fuse.sshfs host:/ rw\n";
    const struct {
        const char* path;
        bool mounted;
    } rows[] = {
        {"/tmp/emu", true},
        {"/tmp/my dev", true},      // the table escapes the space
        {"/tmp/my\\040dev", false},
        {"/tmp/other", false},      // another FUSE file system
        {"/tmp", false},
        {"/tmp/emu/sub", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.mounted, emu::mount_table_has_emulator(table, row.path)) << row.path;
}
