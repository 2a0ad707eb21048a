#include "mount_point.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace emu {

bool mount_point_prepare(const std::string& path, std::string& error) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        error = std::string("/dev/fuse is missing or not accessible (") + std::strerror(errno) +
                "); FUSE is needed to mount the device";
        return false;
    }
    // One command should be enough to try the device: a missing mount
    // folder is created (it stays behind afterwards, like any mount point).
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace emu
