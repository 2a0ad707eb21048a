#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "device.h"
#include "platform.h"

DeviceDriveState device_drive_state;

namespace {

// The drive the operations keep to while two dumpers are attached; set from
// the GUI thread between operations, read by a worker's find_device.
std::mutex preferred_mutex;
std::string preferred_root;

std::string preferred_get()
{
    std::lock_guard<std::mutex> hold(preferred_mutex);
    return preferred_root;
}

// The drive is recognised by this read alone (into dest, BOUNCE_SIZE bytes);
// neither label counts.
bool volume_answers(const std::string& root, uint8_t* dest)
{
    const std::string ident = root + platform_path_separator() + "K-DRIVER.DMP";
    return read_device_file(ident.c_str(), dest, BOUNCE_SIZE, IDENT_OFFSET) > 0;
}

} // namespace

void find_device_prefer(const char* root)
{
    std::lock_guard<std::mutex> hold(preferred_mutex);
    preferred_root = root ? root : "";
}

std::string find_device_preference()
{
    return preferred_get();
}

std::vector<std::string> find_device_roots(const char* start)
{
    // Its own buffer: an operation on the other tab may be using the bounce buffer.
    alignas(4096) static thread_local uint8_t ident[BOUNCE_SIZE];
    std::vector<std::string> roots;
    for (const PlatformVolume& volume : platform_ops_get().volumes_list(start))
        if (volume.removable && volume.root.size() < ROOT_PATH_SIZE && volume_answers(volume.root, ident))
            roots.push_back(volume.root);
    return roots;
}

bool find_device(const char* start)
{
    const std::string preferred = preferred_get();
    // The start text picks the first drive letter on Windows; mount points have
    // no letters, so on Linux the platform lists every volume and start selects
    // nothing.
    const std::vector<PlatformVolume> volumes = platform_ops_get().volumes_list(start);
    for (const PlatformVolume& volume : volumes) {
        if (volume.root.size() >= ROOT_PATH_SIZE)
            continue; // cannot be named in root_path
        std::memset(device_drive_state.root_path, 0, ROOT_PATH_SIZE);
        std::memcpy(device_drive_state.root_path, volume.root.data(), volume.root.size());
        if (!volume.removable || (!preferred.empty() && volume.root != preferred))
            continue;

        // The label is asked for with room for 19 bytes, so byte 19 stays 0.
        std::memset(device_drive_state.volume_label, 0, LABEL_SIZE);
        std::memcpy(device_drive_state.volume_label, volume.label.data(),
                    std::min(volume.label.size(), LABEL_SIZE - 1));

        if (volume_answers(volume.root, device_drive_state.bounce_buffer)) {
            // Only 16 bytes: bytes 16..19 stay 0, so the label is always terminated.
            std::memcpy(device_drive_state.firmware_label, device_drive_state.bounce_buffer, 16);
            const PlatformOps& ops = platform_ops_get();
            uint64_t id = 0;
            device_drive_state.volume_id = ops.volume_id && ops.volume_id(volume.root.c_str(), id) ? id : 0;
            return true;
        }
    }
    return false;
}
