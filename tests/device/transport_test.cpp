// The short-read rule and the drive search, over the fake operating system.

#include "fake_platform.h"

namespace {

std::vector<uint8_t> numbered(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 3 + i / 256 + 1);
    return bytes;
}

using TransportTest = FakePlatformTest;

} // namespace

// Under 1024 bytes a read is made as one 1024-byte read through bounce_buffer,
// and the result is that read's count; from 1024 on it goes straight to dest.
TEST_F(TransportTest, ShortReadRule)
{
    struct Row {
        const char* name;
        bool dump; // DUMP.ROM, else K-DRIVER.DMP
        uint32_t offset;
        uint32_t length;
        int32_t delivered; // what the file layer hands over at most; -1: all
        int32_t result;
        uint32_t read_count;
        bool via_bounce;
    } rows[] = {
        {"eeprom reply", false, 0, 512, -1, 1024, 1024, true},
        {"checksum reply", false, 0, 2, -1, 1024, 1024, true},
        {"firmware id", false, 0x2000, 20, -1, 1024, 1024, true},
        {"just under", true, 0, 1023, -1, 1024, 1024, true},
        {"nothing asked", true, 0, 0, -1, 1024, 1024, true},
        {"exactly 1024", true, 0, 1024, -1, 1024, 1024, false},
        {"header", true, 0, 8192, -1, 8192, 8192, false},
        {"device delivers less", false, 0, 512, 100, 100, 1024, true},
        {"long read delivers less", true, 0, 4096, 1000, 1000, 4096, false},
        {"past the end", false, 0x10000, 512, -1, 0, 1024, true},
    };
    const std::vector<uint8_t> content = numbered(0x10000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = path_of(row.dump ? "DUMP.ROM" : "K-DRIVER.DMP");
        fake().log.clear();
        fake().files[path] = content;
        fake().read_limit.clear();
        if (row.delivered >= 0)
            fake().read_limit[path] = row.delivered;
        std::vector<uint8_t> dest(row.length + 1, 0xEE);

        int32_t got = row.dump ? read_dump_file(row.offset, dest.data(), row.length)
                               : read_driver_file(row.offset, dest.data(), row.length);
        EXPECT_EQ(got, row.result);
        ASSERT_EQ(fake().log.size(), 1u); // one read reaches the device
        EXPECT_EQ(fake().log[0].path, path);
        EXPECT_EQ(fake().log[0].count, row.read_count);
        EXPECT_EQ(fake().log[0].offset, row.offset);
        EXPECT_EQ(fake().log[0].buffer,
                  row.via_bounce ? static_cast<const void*>(device_drive_state.bounce_buffer) : dest.data());
        uint32_t filled = std::min<uint32_t>(row.length, uint32_t(std::max(row.result, 0)));
        EXPECT_EQ(std::memcmp(dest.data(), &content[std::min<size_t>(row.offset, content.size() - 1)], filled), 0);
        EXPECT_EQ(dest[row.length], 0xEE); // nothing past length is touched
    }
}

TEST_F(TransportTest, MissingFileReadsNothing)
{
    uint8_t dest[2048];
    EXPECT_EQ(read_dump_file(0, dest, sizeof dest), 0);
    EXPECT_EQ(read_driver_file(0, dest, 16), 0);
    EXPECT_EQ(read_device_file("nowhere", dest, 16, 0), 0);
    fake().refused.insert("locked");
    EXPECT_EQ(write_device_file("locked", dest, 16), 0);
}

// Once the drive is gone, its mount point is a bare folder (or another
// volume): no command is written there, nothing is created, and a read that
// came up short is not counted as an answer.
TEST_F(TransportTest, DriveGoneCountsNothing)
{
    const std::vector<uint8_t> content = numbered(0x10000);
    struct Row {
        const char* name;
        uint64_t volume_now;  // the drive was found on volume 7
        bool cmd_file_there;
        int32_t delivered;    // the read's delivery; -1: all
        int32_t sent, read_small, read_large;
    } rows[] = {
        {"drive there", 7, true, -1, 512, 1024, 4096},
        {"drive there, short reads", 7, true, 100, 512, 100, 100},
        {"another volume at the root", 8, true, -1, 0, 1024, 4096},
        {"another volume, short reads", 8, true, 100, 0, 0, 0},
        {"no CMD.CMD on the device", 7, false, -1, 0, 1024, 4096},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake() = FakePlatform();
        device_drive_state.volume_id = 7;
        fake().volume = row.volume_now;
        if (row.cmd_file_there)
            fake().files[path_of("CMD.CMD")] = {1, 2, 3};
        fake().files[path_of("DUMP.ROM")] = content;
        if (row.delivered >= 0)
            fake().read_limit[path_of("DUMP.ROM")] = row.delivered;

        EXPECT_EQ(set_address(ROM_BASE_ADDRESS), row.sent);
        if (row.sent == 0 && row.cmd_file_there) {
            EXPECT_EQ(cmd_file(), std::vector<uint8_t>({1, 2, 3})); // untouched
        }
        EXPECT_EQ(fake().files.count(path_of("CMD.CMD")), row.cmd_file_there ? 1u : 0u);
        std::vector<uint8_t> dest(4096);
        EXPECT_EQ(read_dump_file(0, dest.data(), 16), row.read_small);
        EXPECT_EQ(read_dump_file(0, dest.data(), 4096), row.read_large);
    }
}

// Volumes come from the fake in scan order; only a removable one whose
// K-DRIVER.DMP yields data at 0x8000 is the device drive.
TEST_F(TransportTest, FindDevice)
{
    std::vector<uint8_t> ident(0x8400, 0);
    std::memcpy(&ident[0x8000], "N64_PCB03_FW300\0EMULATED DEVICE", 32);
    std::vector<uint8_t> ident_no_nul(0x8400, 'X');
    std::vector<uint8_t> too_short(0x8000, 'Y');

    struct Volume {
        const char* root;
        const char* label;
        bool removable;
        const std::vector<uint8_t>* driver_file;
    };
    struct Row {
        const char* name;
        std::vector<Volume> volumes;
        bool found;
        const char* root;
        const char* volume_label;
        const char* firmware_label;
    } rows[] = {
        {"removable", {{"/m/a", "N64DUMPER", true, &ident}}, true, "/m/a", "N64DUMPER", "N64_PCB03_FW300"},
        {"fixed only", {{"/", "ROOT", false, &ident}}, false, "", "", ""},
        {"no driver file", {{"/m/a", "STICK", true, nullptr}}, false, "", "", ""},
        {"driver file of exactly 0x8000 bytes is skipped",
         {{"/m/a", "A", true, &too_short}, {"/m/b", "B", true, &ident}}, true, "/m/b", "B", "N64_PCB03_FW300"},
        {"first of two wins", {{"/m/a", "A", true, &ident}, {"/m/b", "B", true, &ident_no_nul}}, true, "/m/a", "A",
         "N64_PCB03_FW300"},
        {"fixed disk before the device", {{"/", "ROOT", false, &ident}, {"/m/b", "B", true, &ident_no_nul}}, true,
         "/m/b", "B", "XXXXXXXXXXXXXXXX"},
        {"long label is cut to 19 bytes", {{"/m/a", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, &ident}}, true, "/m/a",
         "ABCDEFGHIJKLMNOPQRS", "N64_PCB03_FW300"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake() = FakePlatform();
        std::memset(&device_drive_state, 0, sizeof device_drive_state);
        for (const Volume& volume : row.volumes) {
            fake().volumes.push_back({volume.root, volume.label, volume.removable});
            if (volume.driver_file)
                fake().files[std::string(volume.root) + platform_path_separator() + "K-DRIVER.DMP"] =
                    *volume.driver_file;
        }
        EXPECT_EQ(find_device("c:"), row.found);
        if (!row.found) {
            EXPECT_STREQ(device_drive_state.firmware_label, "");
            continue;
        }
        EXPECT_STREQ(device_drive_state.root_path, row.root);
        EXPECT_STREQ(device_drive_state.volume_label, row.volume_label);
        EXPECT_STREQ(device_drive_state.firmware_label, row.firmware_label); // at most 16 characters
        const FakeAccess& read = fake().log.back();
        EXPECT_EQ(read.offset, IDENT_OFFSET);
        EXPECT_EQ(read.count, BOUNCE_SIZE);
    }
}

TEST_F(TransportTest, FindDeviceRestricted)
{
    std::vector<uint8_t> ident(0x8400, 0);
    std::memcpy(&ident[0x8000], "N64_PCB03_FW300", 16);
    for (const char* root : {"/m/a", "/m/b", "/m/c"})
        fake().files[std::string(root) + platform_path_separator() + "K-DRIVER.DMP"] = ident;
    fake().volumes = {{"/m/a", "A", true}, {"/m/b", "B", true}, {"/m/fixed", "F", false}};
    fake().files["/m/fixed" + std::string(1, platform_path_separator()) + "K-DRIVER.DMP"] = ident;

    struct Row {
        const char* restrict_to;
        bool found;
        const char* root;
        const char* label;
    } rows[] = {
        {"/m/b", true, "/m/b", "B"},        // not the first one listed
        {"/m/fixed", true, "/m/fixed", "F"}, // named by the user, so taken as the device
        {"/m/c", true, "/m/c", ""},          // not listed: taken as named, without a label
        {"/m/none", false, "", ""},
        {nullptr, true, "/m/a", "A"},        // lifted: the first one again
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.restrict_to ? row.restrict_to : "lifted");
        find_device_restrict(row.restrict_to);
        EXPECT_EQ(find_device("c:"), row.found);
        if (row.found) {
            EXPECT_STREQ(device_drive_state.root_path, row.root);
            EXPECT_STREQ(device_drive_state.volume_label, row.label);
        }
    }
}
