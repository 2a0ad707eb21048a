#include <algorithm>
#include <cstring>

#include "device.h"
#include "platform.h"

DeviceDriveState device_drive_state;

bool find_device(const char* start)
{
    // The start text picks the first drive letter on Windows; mount points have
    // no letters, so on Linux the platform lists every volume and start selects
    // nothing.
    const std::vector<PlatformVolume> volumes = platform_ops_get().volumes_list(start);
    for (const PlatformVolume& volume : volumes) {
        if (volume.root.size() >= ROOT_PATH_SIZE)
            continue; // cannot be named in root_path
        std::memset(device_drive_state.root_path, 0, ROOT_PATH_SIZE);
        std::memcpy(device_drive_state.root_path, volume.root.data(), volume.root.size());
        if (!volume.removable)
            continue;

        // The label is asked for with room for 19 bytes, so byte 19 stays 0.
        std::memset(device_drive_state.volume_label, 0, LABEL_SIZE);
        std::memcpy(device_drive_state.volume_label, volume.label.data(),
                    std::min(volume.label.size(), LABEL_SIZE - 1));

        // The drive is recognised by this read alone; neither label counts.
        std::string ident = device_file_path("K-DRIVER.DMP");
        if (read_device_file(ident.c_str(), device_drive_state.bounce_buffer, BOUNCE_SIZE, IDENT_OFFSET) > 0) {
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
