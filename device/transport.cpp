#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "device.h"
#include "platform.h"

namespace {
const PlatformOps* installed_ops = nullptr;
} // namespace

const PlatformOps& platform_ops_get()
{
    return installed_ops ? *installed_ops : platform_native_ops();
}

void platform_ops_set(const PlatformOps* ops)
{
    installed_ops = ops;
}

std::string device_file_path(const char* name)
{
    std::string path = device_drive_state.root_path;
    path += platform_path_separator();
    path += name;
    return path;
}

int32_t platform_read_aligned(void* dest, uint32_t count, uint32_t offset, size_t align,
                              PlatformReadFull read_full, void* context)
{
    const uint64_t start = offset - offset % align;
    const uint64_t end = (uint64_t(offset) + count + align - 1) / align * align;
    if (start == offset && end - start == count && reinterpret_cast<uintptr_t>(dest) % align == 0)
        return int32_t(read_full(context, static_cast<uint8_t*>(dest), count, offset));

    // A page-aligned staging buffer satisfies every memory rule in use.
    const size_t memory_align = std::max<size_t>(4096, align);
    const size_t staging_size = std::max<size_t>(memory_align, (end - start + memory_align - 1) / memory_align * memory_align);
    std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[staging_size + memory_align]);
    if (!raw)
        return -1;
    uint8_t* staging = raw.get() + (memory_align - reinterpret_cast<uintptr_t>(raw.get()) % memory_align);
    const int64_t got = read_full(context, staging, end - start, start);
    if (got < 0)
        return -1;
    const uint64_t skip = offset - start;
    const int64_t useful = got > int64_t(skip) ? std::min<int64_t>(count, got - int64_t(skip)) : 0;
    if (useful > 0)
        std::memcpy(dest, staging + skip, size_t(useful));
    return int32_t(useful);
}

namespace {

DeviceTrace device_trace = nullptr;

int32_t traced(const char* what, const char* path, uint32_t offset, uint32_t count, int32_t result)
{
    result = result > 0 ? result : 0;
    if (device_trace)
        device_trace(what, path, offset, count, result);
    return result;
}

} // namespace

void device_trace_set(DeviceTrace trace)
{
    device_trace = trace;
}

int32_t read_device_file(const char* path, void* dest, uint32_t count, uint32_t offset)
{
    // The count is a signed 32-bit result, so a single read stops at INT32_MAX.
    count = std::min<uint32_t>(count, INT32_MAX);
    return traced("read", path, offset, count, platform_ops_get().file_read(path, dest, count, offset));
}

int32_t write_device_file(const char* path, const void* src, uint32_t count)
{
    count = std::min<uint32_t>(count, INT32_MAX);
    return traced("write", path, 0, count, platform_ops_get().file_write(path, src, count));
}

bool device_drive_present()
{
    const PlatformOps& ops = platform_ops_get();
    uint64_t id = 0;
    if (!ops.volume_id || device_drive_state.volume_id == 0)
        return true; // nothing to compare with
    return ops.volume_id(device_drive_state.root_path, id) && id == device_drive_state.volume_id;
}

int32_t overwrite_device_file(const char* path, const void* src, uint32_t count)
{
    // Once the drive is unplugged its mount point is a bare folder: writing
    // there would report a command as sent that no device ever saw.
    const PlatformOps& ops = platform_ops_get();
    count = std::min<uint32_t>(count, INT32_MAX);
    if (!device_drive_present())
        return 0;
    int32_t put = ops.file_overwrite ? ops.file_overwrite(path, src, count, device_drive_state.volume_id)
                                     : ops.file_write(path, src, count);
    return traced("write", path, 0, count, put);
}

namespace {

// Every read that reaches the device is at least BOUNCE_SIZE long: a shorter
// request goes through bounce_buffer and reports the count of the whole read,
// so callers judge the answer by that count, not by their own length.
int32_t read_with_bounce(const char* name, uint32_t offset, void* dest, uint32_t length)
{
    std::string path = device_file_path(name);
    int32_t got;
    if (length >= BOUNCE_SIZE) {
        got = read_device_file(path.c_str(), dest, length, offset);
    } else {
        got = read_device_file(path.c_str(), device_drive_state.bounce_buffer, BOUNCE_SIZE, offset);
        if (length > 0)
            std::memcpy(dest, device_drive_state.bounce_buffer, length); // whatever the read returned
    }
    // A short read may mean the drive went away in the middle: what came
    // before that is not an answer of the device the caller is talking to.
    if (uint32_t(got) < std::max(length, BOUNCE_SIZE) && !device_drive_present())
        return 0;
    return got;
}

} // namespace

int32_t read_driver_file(uint32_t offset, void* dest, uint32_t length)
{
    return read_with_bounce("K-DRIVER.DMP", offset, dest, length);
}

int32_t read_dump_file(uint32_t offset, void* dest, uint32_t length)
{
    return read_with_bounce("DUMP.ROM", offset, dest, length);
}
