#pragma once
// The operating-system side of the device link: volume enumeration and
// uncached file access. platform_linux.cpp or platform_windows.cpp provides the
// native table; tests install their own with platform_ops_set.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PlatformVolume {
    std::string root;   // "E:" or a mount point
    std::string label;  // the volume label, raw bytes
    bool removable = false;
};

// Answer of PlatformOps::device_lock.
enum class PlatformLock {
    Held,        // this caller has it now
    Busy,        // another holder (another program) has it
    Unavailable, // no lock can be made here (no safe folder for it)
};

struct PlatformOps {
    // Present volumes in scan order. start: see find_device.
    std::vector<PlatformVolume> (*volumes_list)(const char* start);
    // Uncached read of up to count bytes at offset; bytes read, -1 when the
    // file cannot be opened.
    int32_t (*file_read)(const char* path, void* dest, uint32_t count, uint32_t offset);
    // Create or truncate, write, flush to the device; bytes written, -1 when
    // the file cannot be created.
    int32_t (*file_write)(const char* path, const void* src, uint32_t count);
    // The file system holding path, as a number that differs between volumes;
    // false when path cannot be examined. Optional (nullptr: never checked).
    bool (*volume_id)(const char* path, uint64_t& id) = nullptr;
    // Open an existing file without creating it, check that it lies on volume
    // (unless 0), empty it, write, flush; bytes written, -1 when the file is
    // missing or lies elsewhere. Optional (nullptr: file_write is used).
    int32_t (*file_overwrite)(const char* path, const void* src, uint32_t count, uint64_t volume) = nullptr;
    // Lock an existing file against every other holder on this machine,
    // without waiting; handle is for file_unlock. false only when another
    // holder has it. Optional (nullptr: nothing is locked).
    bool (*file_lock)(const char* path, intptr_t& handle) = nullptr;
    void (*file_unlock)(intptr_t handle) = nullptr;
    // Lock the device whose drive has file-system id volume (as volume_id
    // tells it) against every other program of this user, without waiting;
    // handle is for device_unlock, which must be called on the thread that
    // locked. It lives outside the drive, so it holds while the device
    // restarts and its drive is gone. Linux: flock on a file named after the
    // id in the user's runtime folder; Windows: a named mutex. Optional
    // (nullptr: nothing is locked).
    PlatformLock (*device_lock)(uint64_t volume, intptr_t& handle) = nullptr;
    void (*device_unlock)(intptr_t handle) = nullptr;
    // True when another program holds the device lock of volume right now.
    // Only looks: makes no lock where none was ever taken, and two programs
    // looking at once do not see each other. Optional (nullptr: never held).
    bool (*device_lock_held)(uint64_t volume) = nullptr;
};

// The table in use: the native one unless a test installed another.
const PlatformOps& platform_ops_get();
// For tests: install ops (the caller keeps it alive); nullptr restores the native table.
void platform_ops_set(const PlatformOps* ops);

// Uncached reads need offsets, lengths and memory aligned to align (a power
// of two): reads count bytes at offset into dest, straight when all three are
// aligned, else whole blocks into an aligned staging buffer, clipped.
// read_full(context, buffer, count, offset) reads until count, end of file or
// an error and returns the bytes read, -1 when nothing could be read.
using PlatformReadFull = int64_t (*)(void* context, uint8_t* buffer, uint64_t count, uint64_t offset);
int32_t platform_read_aligned(void* dest, uint32_t count, uint32_t offset, size_t align,
                              PlatformReadFull read_full, void* context);

// Provided by the platform file.
const PlatformOps& platform_native_ops();
char platform_path_separator();

// Linux side: the volumes of a /proc/self/mountinfo text. Block-device mounts
// and device-emulator mounts, sorted by mount point; removable when sysfs (under
// sysfs_root) marks the disk removable or puts it on a USB bus, or when it is an
// emulator mount. Labels come from the udev label links in label_dir.
std::vector<PlatformVolume> linux_volumes_parse(const std::string& mountinfo,
                                                const std::string& sysfs_root,
                                                const std::string& label_dir);

// Linux side: the folder of the device locks: $XDG_RUNTIME_DIR when it is a
// folder of this user that nobody else can write, else /tmp/n64dumper-UID
// (made with mode 0700, checked likewise); "" when neither will do.
std::string linux_lock_folder();

// Windows side: the drive index (0 = A) where the scan starts. Only a
// lower-case letter in start[0] moves it; anything else starts at A.
int windows_scan_start(const char* start);
// Windows side: a UTF-8 path for the wide-character calls; empty when path
// is empty or no UTF-8.
std::wstring windows_path_wide(const char* path);
// Windows side: a volume label as UTF-8 of at most capacity bytes, cut
// between characters.
std::string windows_label_utf8(const wchar_t* label, size_t capacity);

// Path of a file in the device drive's root: root_path, separator, name.
std::string device_file_path(const char* name);

// True while root_path still lies on the file system find_device found there
// (or when that cannot be told).
bool device_drive_present();
