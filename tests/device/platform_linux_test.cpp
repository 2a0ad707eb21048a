// The Linux side: mount-table parsing over sysfs fixtures, the drive search
// over fixture mount tables, and uncached reads and flushed writes of real files.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fake_platform.h"
#include "real_files.h"

namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// sysfs as the kernel lays it out: /sys/dev/block/M:m links to the device
// folder; partitions sit inside their disk, which carries "removable".
struct SysfsFixture {
    TempFolder root;
    SysfsFixture()
    {
        disk("8:16", "devices/pci0000:00/0000:00:14.0/usb2/2-1/host6/block/sdb", "sdb1", "8:17", "1");
        disk("8:32", "devices/pci0000:00/0000:00:14.0/usb2/2-2/host7/block/sdc", "sdc1", "8:33", "0");
        disk("253:0", "devices/pci0000:00/0000:00:03.0/virtio1/block/vda", "", "", "0");
        disk("259:0", "devices/pci0000:00/0000:00:1d.0/nvme/nvme0/nvme0n1", "nvme0n1p2", "259:2", "0");
        fs::create_directories(labels());
        fs::create_directories(root.path() / "devnodes");
        write_file(root.path() / "devnodes/sdb1", "");
        fs::create_symlink(root.path() / "devnodes/sdb1", labels() / "N64\\x20DUMP");
    }
    void disk(const std::string& id, const std::string& folder, const std::string& part,
              const std::string& part_id, const std::string& removable)
    {
        fs::path dir = root.path() / folder;
        write_file(dir / "removable", removable + "\n");
        fs::create_directories(root.path() / "dev/block");
        fs::create_symlink(dir, root.path() / "dev/block" / id);
        if (!part.empty()) {
            fs::create_directories(dir / part);
            fs::create_symlink(dir / part, root.path() / "dev/block" / part_id);
        }
    }
    fs::path labels() const { return root.path() / "by-label"; }
    std::string sysfs() const { return root.path().string(); }
    std::string device(const char* name) const { return (root.path() / "devnodes" / name).string(); }
};

} // namespace

TEST(LinuxVolumes, ParseMountTable)
{
    SysfsFixture sys;
    const std::string mountinfo =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "27 1 253:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
        "40 27 8:17 / /media/usb\\040stick rw,relatime shared:5 master:2 - vfat " + sys.device("sdb1") + " rw\n"
        "41 27 8:33 / /media/card rw - exfat /dev/sdc1 rw\n"
        "42 27 259:2 / /home rw - ext4 /dev/nvme0n1p2 rw\n"
        "43 27 0:55 / /tmp/emu rw,nosuid - fuse.n64-device-emu N64DUMPER rw,user_id=0\n"
        "44 27 0:56 / /tmp/other rw - fuse.sshfs host:/ rw\n"
        "garbage line\n";
    struct Row {
        const char* root;
        const char* label;
        bool removable;
    } expected[] = {
        {"/", "", false},
        {"/home", "", false},
        {"/media/card", "", true},          // not flagged, but on a USB bus
        {"/media/usb stick", "N64 DUMP", true}, // the partition's disk is flagged
        {"/tmp/emu", "N64DUMPER", true},     // the emulator: label from the mount source
    };
    std::vector<PlatformVolume> volumes = linux_volumes_parse(mountinfo, sys.sysfs(), sys.labels().string());
    ASSERT_EQ(volumes.size(), std::size(expected));
    for (size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_EQ(volumes[i].root, expected[i].root);
        EXPECT_EQ(volumes[i].label, expected[i].label) << expected[i].root;
        EXPECT_EQ(volumes[i].removable, expected[i].removable) << expected[i].root;
    }
}

namespace {

// find_device over a fixture mount table whose mount points are real folders,
// read through the real file layer.
struct MountTableOps {
    static std::string& mountinfo()
    {
        static std::string text;
        return text;
    }
    static std::string& sysfs()
    {
        static std::string root;
        return root;
    }
    static std::vector<PlatformVolume> volumes_list(const char*)
    {
        return linux_volumes_parse(mountinfo(), sysfs(), sysfs() + "/by-label");
    }
};

} // namespace

TEST(LinuxVolumes, FindDeviceOverMountTables)
{
    SysfsFixture sys;
    TempFolder mounts;
    MountTableOps::sysfs() = sys.sysfs();
    const PlatformOps& native = platform_native_ops();
    const PlatformOps ops = {MountTableOps::volumes_list, native.file_read, native.file_write, native.volume_id,
                             native.file_overwrite};

    enum Kind { REMOVABLE, FIXED, EMULATOR };
    struct Mount {
        const char* name;
        Kind kind;
        long driver_size; // -1: no K-DRIVER.DMP
    };
    struct Row {
        const char* name;
        std::vector<Mount> mounts;
        const char* found; // mount name, or nullptr
    } rows[] = {
        {"removable", {{"stick", REMOVABLE, 0x10000}}, "stick"},
        {"fixed", {{"disk", FIXED, 0x10000}}, nullptr},
        {"emulator", {{"emu", EMULATOR, 0x10000}}, "emu"},
        {"no driver file", {{"stick", REMOVABLE, -1}}, nullptr},
        {"exactly 0x8000 bytes", {{"a", EMULATOR, 0x8000}, {"b", REMOVABLE, 0x8001}}, "b"},
        {"two candidates: sorted by mount point", {{"zz", EMULATOR, 0x10000}, {"aa", REMOVABLE, 0x10000}}, "aa"},
    };
    platform_ops_set(&ops);
    int id = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::ostringstream table;
        fs::path base = mounts.path() / std::to_string(id);
        for (const Mount& mount : row.mounts) {
            fs::path point = base / mount.name;
            fs::create_directories(point);
            if (mount.driver_size >= 0) {
                std::string ident(size_t(mount.driver_size), '\0');
                std::string name = std::string("FW_") + mount.name;
                if (ident.size() > IDENT_OFFSET)
                    ident.replace(IDENT_OFFSET, std::min(name.size(), ident.size() - IDENT_OFFSET), name);
                write_file(point / "K-DRIVER.DMP", ident);
            }
            const char* source = mount.kind == EMULATOR ? "fuse.n64-device-emu N64DUMPER"
                                 : mount.kind == REMOVABLE ? "vfat /dev/sdb1"
                                                           : "ext4 /dev/vda";
            const char* device = mount.kind == EMULATOR ? "0:77" : mount.kind == REMOVABLE ? "8:17" : "253:0";
            table << id++ << " 1 " << device << " / " << point.string() << " rw - " << source << " rw\n";
        }
        MountTableOps::mountinfo() = table.str();
        std::memset(&device_drive_state, 0, sizeof device_drive_state);
        bool found = find_device("c:");
        EXPECT_EQ(found, row.found != nullptr);
        if (found && row.found) {
            EXPECT_EQ(fs::path(device_drive_state.root_path), base / row.found);
            EXPECT_EQ(std::string(device_drive_state.firmware_label), std::string("FW_") + row.found);
        }
    }
    platform_ops_set(nullptr);
}

TEST(LinuxFiles, ReadsOnTmpfs)
{
    if (!fs::is_directory("/dev/shm"))
        GTEST_SKIP() << "no tmpfs at /dev/shm";
    TempFolder folder("/dev/shm");
    check_reads(folder.path());
}

// procfs refuses O_DIRECT at open: the plain read takes over.
TEST(LinuxFiles, ReadsWhereDirectIoIsRefused)
{
    std::ifstream in("/proc/version");
    std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    char dest[4096] = {};
    ASSERT_EQ(read_device_file("/proc/version", dest, sizeof dest, 0), int32_t(expected.size()));
    EXPECT_EQ(std::string(dest, expected.size()), expected);
}

namespace {

// Pages of the file's first 64 KiB that sit in the page cache.
size_t cached_pages(int fd)
{
    void* map = mmap(nullptr, 65536, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        return size_t(-1);
    std::vector<unsigned char> resident(65536 / size_t(sysconf(_SC_PAGESIZE)));
    size_t count = 0;
    if (mincore(map, 65536, resident.data()) == 0)
        for (unsigned char page : resident)
            count += page & 1;
    munmap(map, 65536);
    return count;
}

} // namespace

// After a write, the pages are dropped from the cache; a read must not bring
// them back, since it bypasses the cache.
TEST(LinuxFiles, ReadsBypassThePageCache)
{
    TempFolder folder;
    const std::string path = (folder.path() / "K-DRIVER.DMP").string();
    const std::string content = numbered_text(65536);
    ASSERT_EQ(write_device_file(path.c_str(), content.data(), uint32_t(content.size())), 65536);

    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED), 0);
    if (cached_pages(fd) != 0) {
        close(fd);
        // tmpfs and ramfs hold a file only as cached pages: nothing to bypass there.
        GTEST_SKIP() << folder.path() << " keeps its files in the page cache (tmpfs?); "
                     << "set TMPDIR to a disk-backed folder to check cache bypassing";
    }
    std::vector<uint8_t> dest(32768);
    ASSERT_EQ(read_device_file(path.c_str(), dest.data(), 32768, 0), 32768);
    ASSERT_EQ(std::memcmp(dest.data(), content.data(), 32768), 0);
    EXPECT_EQ(cached_pages(fd), 0u) << "a read filled the page cache";
    close(fd);
}

// The guarded source ends at a page that cannot be read: write_block must
// not touch a byte past the length it was given.
TEST_F(FakePlatformTest, WriteBlockNeverReadsPastTheSource)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    uint8_t* area = static_cast<uint8_t*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE,
                                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    ASSERT_EQ(mprotect(area + page, page, PROT_NONE), 0);
    for (int32_t length : {1, 255, 257, 511, 513, 1000}) {
        uint8_t* src = area + page - length;
        std::memset(src, 0x42, size_t(length));
        EXPECT_EQ(write_block(0x08000000, src, length), int32_t((length + 255) / 256 * 512));
    }
    munmap(area, 2 * page);
}

// Two programs on one drive would interleave their commands: the drive's
// lock holds against a second holder (here a second open of the same file,
// which flock treats like another process) until the first lets go.
TEST(PlatformLinux, FileLockHoldsAgainstAnotherHolder)
{
    TempFolder folder;
    const std::string path = (folder.path() / "K-DRIVER.DMP").string();
    write_file(path, "id");
    const PlatformOps& ops = platform_native_ops();
    ASSERT_TRUE(ops.file_lock && ops.file_unlock);
    intptr_t first = -1, second = -1, again = -1;
    ASSERT_TRUE(ops.file_lock(path.c_str(), first));
    EXPECT_FALSE(ops.file_lock(path.c_str(), second));
    ops.file_unlock(first);
    ASSERT_TRUE(ops.file_lock(path.c_str(), again));
    ops.file_unlock(again);
    intptr_t missing = 0;
    EXPECT_TRUE(ops.file_lock((folder.path() / "gone").string().c_str(), missing)); // nothing to hold
    EXPECT_EQ(missing, -1);
}
