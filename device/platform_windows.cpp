// Windows side of the device link: drive letters, and unbuffered file access
// so every read reaches the device. Paths arrive as UTF-8 and go to the
// wide-character calls: the ANSI ones fail on names outside the local code page.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <cstring>

#include "device.h"
#include "platform.h"

namespace {

// Drive queries want the root with its backslash ("E:\"); root_path keeps "E:".
std::wstring drive_query_root(char letter)
{
    return std::wstring{wchar_t(letter), L':', L'\\'};
}

// The root of path when it starts with a drive letter.
bool drive_letter_of(const char* path, char& letter)
{
    if (!path[0] || path[1] != ':')
        return false;
    letter = path[0];
    return true;
}

std::vector<PlatformVolume> windows_volumes_list(const char* start)
{
    // Callers pass "c:" so floppy drives A and B are never touched.
    const int first = windows_scan_start(start);
    std::vector<PlatformVolume> volumes;
    const DWORD present = GetLogicalDrives();
    for (int index = first; index < 26; ++index) {
        if (!(present & (DWORD(1) << index)))
            continue;
        PlatformVolume volume;
        const char letter = char('A' + index);
        volume.root = std::string(1, letter) + ":";
        const std::wstring query = drive_query_root(letter);
        volume.removable = GetDriveTypeW(query.c_str()) == DRIVE_REMOVABLE;
        if (volume.removable) {
            wchar_t label[MAX_PATH + 1] = {};
            if (GetVolumeInformationW(query.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
                volume.label = windows_label_utf8(label, LABEL_SIZE - 1);
        }
        volumes.push_back(volume);
    }
    return volumes;
}

// Unbuffered reads need sector-aligned offsets, lengths and memory: the
// volume's sector size, 512 when it cannot be asked.
size_t sector_size_of(const char* path)
{
    DWORD sectors_per_cluster = 0, bytes_per_sector = 0, free_clusters = 0, clusters = 0;
    char letter = 0;
    if (drive_letter_of(path, letter)) {
        const std::wstring root = drive_query_root(letter);
        if (GetDiskFreeSpaceW(root.c_str(), &sectors_per_cluster, &bytes_per_sector, &free_clusters, &clusters)
            && bytes_per_sector > 0 && (bytes_per_sector & (bytes_per_sector - 1)) == 0)
            return bytes_per_sector;
    }
    return 512;
}

int64_t read_full(void* context, uint8_t* dest, uint64_t count, uint64_t offset)
{
    HANDLE file = *static_cast<HANDLE*>(context);
    LARGE_INTEGER position;
    position.QuadPart = LONGLONG(offset);
    if (!SetFilePointerEx(file, position, nullptr, FILE_BEGIN))
        return -1;
    uint64_t done = 0;
    while (done < count) {
        DWORD got = 0;
        DWORD chunk = DWORD(std::min<uint64_t>(count - done, 0x40000000));
        ReadFile(file, dest + done, chunk, &got, nullptr);
        if (got == 0)
            break; // end of file or an error: the count tells
        done += got;
    }
    return int64_t(done);
}

int32_t windows_file_read(const char* path, void* dest, uint32_t count, uint32_t offset)
{
    const std::wstring name = windows_path_wide(path);
    HANDLE file = name.empty() ? INVALID_HANDLE_VALUE
                               : CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_NO_BUFFERING, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    int32_t got = platform_read_aligned(dest, count, offset, sector_size_of(path), read_full, &file);
    CloseHandle(file);
    return got;
}

// Writes count bytes to file and flushes them; closes file.
int32_t write_flushed(HANDLE file, const void* src, uint32_t count)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(src);
    uint32_t done = 0;
    while (done < count) {
        DWORD put = 0;
        WriteFile(file, bytes + done, count - done, &put, nullptr);
        if (put == 0)
            break;
        done += put;
    }
    // The device acts on CMD.CMD at once and the next read must see the effect:
    // bytes not known to have reached it are not counted as written.
    if (!FlushFileBuffers(file))
        done = 0;
    CloseHandle(file);
    return int32_t(done);
}

int32_t windows_file_write(const char* path, const void* src, uint32_t count)
{
    const std::wstring name = windows_path_wide(path);
    HANDLE file = name.empty() ? INVALID_HANDLE_VALUE
                               : CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    return write_flushed(file, src, count);
}

bool windows_volume_id(const char* path, uint64_t& id)
{
    char letter = 0;
    DWORD serial = 0;
    if (!drive_letter_of(path, letter)
        || !GetVolumeInformationW(drive_query_root(letter).c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        return false;
    id = serial;
    return true;
}

int32_t windows_file_overwrite(const char* path, const void* src, uint32_t count, uint64_t volume)
{
    // OPEN_EXISTING, emptied only once it is known to be on the device's volume.
    const std::wstring name = windows_path_wide(path);
    HANDLE file = name.empty() ? INVALID_HANDLE_VALUE
                               : CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info) || (volume != 0 && info.dwVolumeSerialNumber != volume)
        || !SetEndOfFile(file)) {
        CloseHandle(file);
        return -1;
    }
    return write_flushed(file, src, count);
}

// A named mutex per volume serial, in this session's namespace like the
// runtime folder on Linux. A holder that ends without releasing it leaves it
// abandoned, which the next holder takes as free.
std::string device_mutex_name(uint64_t volume)
{
    char name[64];
    std::snprintf(name, sizeof name, "Local\\n64dumper-device-%016llx", static_cast<unsigned long long>(volume));
    return name;
}

PlatformLock windows_device_lock(uint64_t volume, intptr_t& handle)
{
    handle = 0;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, device_mutex_name(volume).c_str());
    if (!mutex)
        return PlatformLock::Unavailable;
    const DWORD state = WaitForSingleObject(mutex, 0);
    if (state == WAIT_OBJECT_0 || state == WAIT_ABANDONED) {
        handle = reinterpret_cast<intptr_t>(mutex);
        return PlatformLock::Held;
    }
    CloseHandle(mutex);
    return state == WAIT_TIMEOUT ? PlatformLock::Busy : PlatformLock::Unavailable;
}

// A mutex belongs to the thread that took it: only that thread can release it.
void windows_device_unlock(intptr_t handle)
{
    if (!handle)
        return;
    HANDLE mutex = reinterpret_cast<HANDLE>(handle);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

// Opens the mutex only when some program made it: a holder keeps it in being.
bool windows_device_lock_held(uint64_t volume)
{
    HANDLE mutex = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, device_mutex_name(volume).c_str());
    if (!mutex)
        return false;
    const DWORD state = WaitForSingleObject(mutex, 0);
    if (state == WAIT_OBJECT_0 || state == WAIT_ABANDONED)
        ReleaseMutex(mutex);
    CloseHandle(mutex);
    return state == WAIT_TIMEOUT;
}

const PlatformOps WINDOWS_OPS = {windows_volumes_list, windows_file_read,      windows_file_write,
                                 windows_volume_id,    windows_file_overwrite, nullptr,
                                 nullptr,              windows_device_lock,    windows_device_unlock,
                                 windows_device_lock_held};

} // namespace

std::wstring windows_path_wide(const char* path)
{
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (length <= 1)
        return {};
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, &wide[0], length);
    wide.resize(size_t(length - 1));
    return wide;
}

std::string windows_label_utf8(const wchar_t* label, size_t capacity)
{
    std::string text;
    for (const wchar_t* c = label; *c; ) {
        // One character at a time (a surrogate pair is one), so the cut falls between characters.
        const int units = (*c >= 0xD800 && *c <= 0xDBFF && c[1] >= 0xDC00 && c[1] <= 0xDFFF) ? 2 : 1;
        char bytes[8];
        const int n = WideCharToMultiByte(CP_UTF8, 0, c, units, bytes, sizeof bytes, nullptr, nullptr);
        if (n <= 0 || text.size() + size_t(n) > capacity)
            break;
        text.append(bytes, size_t(n));
        c += units;
    }
    return text;
}

int windows_scan_start(const char* start)
{
    return start && *start >= 'a' && *start <= 'z' ? *start - 'a' : 0;
}

const PlatformOps& platform_native_ops()
{
    return WINDOWS_OPS;
}

char platform_path_separator()
{
    return '\\';
}
