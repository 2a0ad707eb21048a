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

// Only the named path is resolved: asking the file system about the other
// volumes could block on a mount that no longer answers.
std::string path_resolved(const std::string &path)
{
    std::error_code ec;
    std::filesystem::path normal = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : normal.string();
}

std::string path_lexical(const std::string &path)
{
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (normal.size() > 1 && (normal.back() == '/' || normal.back() == '\\'))
        normal.pop_back();
    return normal;
}

// Only the chosen volume, with its label when the platform lists it. A
// volume the user named is taken as removable even when the platform does
// not say so: naming it is the user's statement that it is the dumper.
std::vector<PlatformVolume> volumes_limited(const char *start)
{
    const std::string as_named = path_lexical(limit_root);
    const std::string resolved = path_lexical(path_resolved(limit_root)); // through links, from another folder
    for (PlatformVolume volume : ops_before->volumes_list(start)) {
        const std::string root = path_lexical(volume.root);
        if (root == as_named || root == resolved) {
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
