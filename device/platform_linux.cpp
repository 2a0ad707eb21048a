// Linux side of the device link. Removable volumes are found in the mount
// table; reads bypass the page cache with O_DIRECT, writes are flushed before
// the call returns because the device acts on CMD.CMD as soon as it lands.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* EMULATOR_FS_TYPE = "fuse.n64-device-emu";
constexpr long FUSE_MAGIC = 0x65735546;

std::string file_first_line(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Decodes escapes of the form lead + digits characters in base: mountinfo
// writes space, tab, newline and backslash as \ooo (octal); udev names label
// links with unsafe bytes as \xHH.
std::string text_unescape(const std::string& text, const std::string& lead, size_t digits, int base)
{
    auto is_digit = [base](char c) {
        return base == 8 ? c >= '0' && c <= '7' : std::isxdigit(static_cast<unsigned char>(c)) != 0;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t at = i + lead.size();
        if (text.compare(i, lead.size(), lead) == 0 && at + digits <= text.size()
            && std::all_of(text.begin() + long(at), text.begin() + long(at + digits), is_digit)) {
            out += char(std::strtol(text.substr(at, digits).c_str(), nullptr, base));
            i = at + digits - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

fs::path path_resolved(const fs::path& path)
{
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    return ec ? path : real;
}

// A disk counts as removable when the kernel says so (a partition has no flag
// of its own: ask its disk) or when it hangs off a USB bus, as card readers
// and USB sticks that claim to be fixed disks do.
bool block_device_removable(const std::string& sysfs_root, const std::string& major_minor)
{
    std::error_code ec;
    fs::path device = fs::canonical(fs::path(sysfs_root) / "dev" / "block" / major_minor, ec);
    if (ec)
        return false;
    fs::path flag = device / "removable";
    if (!fs::exists(flag, ec))
        flag = device.parent_path() / "removable";
    if (file_first_line(flag) == "1")
        return true;
    for (const fs::path& part : device)
        if (part.string().compare(0, 3, "usb") == 0)
            return true;
    return false;
}

std::string block_device_label(const std::string& label_dir, const std::string& source)
{
    std::error_code ec;
    fs::path device = path_resolved(source);
    for (fs::directory_iterator it(label_dir, ec), end; !ec && it != end; it.increment(ec))
        if (path_resolved(it->path()) == device)
            return text_unescape(it->path().filename().string(), "\\x", 2, 16);
    return std::string();
}

std::vector<PlatformVolume> linux_volumes_list(const char* /*start*/)
{
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    return linux_volumes_parse(text.str(), "/sys", "/dev/disk/by-label");
}

// pread until count bytes, end of file or an error; a FUSE file may deliver
// less than asked. Bytes read, or -1 when the first read already failed.
int64_t read_full(void* context, uint8_t* dest, uint64_t count, uint64_t offset)
{
    const int fd = *static_cast<int*>(context);
    uint64_t done = 0;
    while (done < count) {
        ssize_t got = pread(fd, dest + done, count - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return done > 0 || got == 0 ? int64_t(done) : -1;
        done += uint64_t(got);
    }
    return int64_t(done);
}

// Granularity of offsets and lengths that O_DIRECT accepts on this file: the
// disk's logical block size; none on FUSE, which passes each read through as
// asked (the device emulator depends on seeing the exact extent).
size_t direct_alignment(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return 512;
    if (major(st.st_dev) == 0) {
        struct statfs sfs;
        return fstatfs(fd, &sfs) == 0 && long(sfs.f_type) == FUSE_MAGIC ? 1 : 512;
    }
    std::error_code ec;
    fs::path device = fs::canonical("/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":"
                                        + std::to_string(minor(st.st_dev)), ec);
    if (ec)
        return 512;
    std::string size = file_first_line(device / "queue" / "logical_block_size");
    if (size.empty())
        size = file_first_line(device.parent_path() / "queue" / "logical_block_size");
    long value = std::atol(size.c_str());
    return value > 0 && (value & (value - 1)) == 0 ? size_t(value) : 512;
}

int32_t linux_file_read(const char* path, void* dest, uint32_t count, uint32_t offset)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_DIRECT);
    bool direct = fd >= 0;
    if (fd < 0 && errno == EINVAL) // the filesystem refuses O_DIRECT
        fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int32_t got;
    if (direct) {
        got = platform_read_aligned(dest, count, offset, direct_alignment(fd), read_full, &fd);
    } else {
        // Drop cached pages before and after, so this read and the next reach the file.
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        got = int32_t(read_full(&fd, static_cast<uint8_t*>(dest), count, offset));
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    }
    close(fd);
    return got;
}

// Writes count bytes to fd and flushes them; closes fd.
int32_t write_flushed(int fd, const void* src, uint32_t count)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(src);
    uint32_t done = 0;
    while (done < count) {
        ssize_t put = write(fd, bytes + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += uint32_t(put);
    }
    // The device acts on what it has received, and the next read must see the
    // effect: bytes not known to have reached it are not counted as written.
    if (fsync(fd) != 0 && errno != EINVAL)
        done = 0;
    close(fd);
    return int32_t(done);
}

int32_t linux_file_write(const char* path, const void* src, uint32_t count)
{
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    return write_flushed(fd, src, count);
}

bool linux_volume_id(const char* path, uint64_t& id)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return false;
    id = uint64_t(st.st_dev);
    return true;
}

int32_t linux_file_overwrite(const char* path, const void* src, uint32_t count, uint64_t volume)
{
    // No O_CREAT, and no O_TRUNC before the file is known to be the device's:
    // an unmounted drive leaves its mount point behind as a plain folder.
    int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || (volume != 0 && uint64_t(st.st_dev) != volume) || ftruncate(fd, 0) != 0) {
        close(fd);
        return -1;
    }
    return write_flushed(fd, src, count);
}

// flock, which the kernel also keeps for FUSE files (the device emulator).
bool linux_file_lock(const char* path, intptr_t& handle)
{
    handle = -1;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true; // nothing to hold: the operation finds the drive gone itself
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(fd);
        return !taken;
    }
    handle = fd;
    return true;
}

void linux_file_unlock(intptr_t handle)
{
    if (handle >= 0)
        close(int(handle));
}

// A folder that only this user can write: anyone else could otherwise plant
// a link where the lock file goes, or hold the lock for ever.
bool folder_private(const std::string& path)
{
    struct stat st;
    return !path.empty() && path[0] == '/' && lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A fixed name, not TMPDIR: every program of this user must agree on it.
std::string lock_folder_fallback()
{
    const std::string path = "/tmp/n64dumper-" + std::to_string(geteuid());
    mkdir(path.c_str(), 0700); // already there is fine; the check below decides
    return folder_private(path) ? path : std::string();
}

// The device lock's file; "" when there is no safe folder for it.
std::string device_lock_path(uint64_t volume)
{
    const std::string folder = linux_lock_folder();
    if (folder.empty())
        return folder;
    char name[64];
    std::snprintf(name, sizeof name, "/n64dumper-device-%016llx.lock", static_cast<unsigned long long>(volume));
    return folder + name;
}

PlatformLock linux_device_lock(uint64_t volume, intptr_t& handle)
{
    handle = -1;
    const std::string path = device_lock_path(volume);
    if (path.empty())
        return PlatformLock::Unavailable;
    // Never removed: a file removed while another program waits on it would
    // let a third lock a new file of the same name beside the held one.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return PlatformLock::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(fd);
        return taken ? PlatformLock::Busy : PlatformLock::Unavailable;
    }
    handle = fd;
    return PlatformLock::Held;
}

// A shared lock: it fails only against a holder's exclusive one.
bool linux_device_lock_held(uint64_t volume)
{
    const std::string path = device_lock_path(volume);
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

const PlatformOps LINUX_OPS = {linux_volumes_list, linux_file_read,     linux_file_write, linux_volume_id,
                               linux_file_overwrite, linux_file_lock, linux_file_unlock, linux_device_lock,
                               linux_file_unlock, linux_device_lock_held};

} // namespace

std::vector<PlatformVolume> linux_volumes_parse(const std::string& mountinfo,
                                                const std::string& sysfs_root,
                                                const std::string& label_dir)
{
    std::vector<PlatformVolume> volumes;
    std::istringstream lines(mountinfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root mount-point options [optional...] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, major_minor, root, mount_point, field;
        fields >> id >> parent >> major_minor >> root >> mount_point;
        while (fields >> field && field != "-") {
        }
        std::string type, source;
        if (field != "-" || !(fields >> type >> source))
            continue;
        PlatformVolume volume;
        volume.root = text_unescape(mount_point, "\\", 3, 8);
        source = text_unescape(source, "\\", 3, 8);
        if (type == EMULATOR_FS_TYPE) {
            volume.removable = true;
            volume.label = source; // the emulator names its volume through the mount source
        } else if (major_minor.compare(0, 2, "0:") != 0) {
            volume.removable = block_device_removable(sysfs_root, major_minor);
            volume.label = block_device_label(label_dir, source);
        } else {
            continue; // no block device behind it: proc, tmpfs, other FUSE mounts...
        }
        volumes.push_back(volume);
    }
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const PlatformVolume& a, const PlatformVolume& b) { return a.root < b.root; });
    return volumes;
}

std::string linux_lock_folder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && folder_private(runtime))
        return runtime;
    return lock_folder_fallback();
}

const PlatformOps& platform_native_ops()
{
    return LINUX_OPS;
}

char platform_path_separator()
{
    return '/';
}
