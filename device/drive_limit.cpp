// Restricting discovery to one named volume: the command line's --device and
// tests that must find their own emulator mount, not the first one mounted.

#include <filesystem>
#include <string>

#include "device.h"
#include "platform.h"

namespace {

std::string limit_root;
PlatformOps limited_ops;
const PlatformOps *ops_before = nullptr;

std::string path_normal(const std::string &path)
{
    std::error_code ec;
    std::filesystem::path normal = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : normal.string();
}

// Only the chosen volume, with its label when the platform lists it. A
// volume the user named is taken as removable even when the platform does
// not say so: naming it is the user's statement that it is the dumper.
std::vector<PlatformVolume> volumes_limited(const char *start)
{
    const std::string wanted = path_normal(limit_root);
    for (PlatformVolume volume : ops_before->volumes_list(start)) {
        if (path_normal(volume.root) == wanted) {
            volume.removable = true;
            return {volume};
        }
    }
    PlatformVolume named;
    named.root = limit_root;
    named.removable = true;
    return {named};
}

} // namespace

void find_device_restrict(const char *root)
{
    if (ops_before) {
        platform_ops_set(ops_before == &platform_native_ops() ? nullptr : ops_before);
        ops_before = nullptr;
    }
    if (!root || !*root)
        return;
    limit_root = root;
    ops_before = &platform_ops_get();
    limited_ops = *ops_before;
    limited_ops.volumes_list = volumes_limited;
    platform_ops_set(&limited_ops);
}
