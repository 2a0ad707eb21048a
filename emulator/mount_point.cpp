#include "mount_point.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace emu {
namespace {

constexpr const char* MOUNT_TYPE = "fuse.n64-device-emu";

// mountinfo writes space, tab, newline and backslash in paths as \ooo.
std::string mountinfo_unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool octal = i + 3 < text.size() &&
                           text.substr(i + 1, 3).find_first_not_of("01234567") == std::string::npos;
        if (text[i] == '\\' && octal) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool mount_table_has_emulator(const std::string& mountinfo, const std::string& path) {
    std::istringstream lines(mountinfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root mount-point options [optional...] - type source ...
        std::istringstream fields(line);
        std::string skip, mount_point, field;
        fields >> skip >> skip >> skip >> skip >> mount_point;
        while (fields >> field && field != "-") {
        }
        std::string type;
        if (field == "-" && fields >> type && type == MOUNT_TYPE && mountinfo_unescape(mount_point) == path)
            return true;
    }
    return false;
}

bool emulator_mounted_at(const std::string& path) {
    char real[PATH_MAX];
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream table;
    table << in.rdbuf();
    // A mount whose emulator has died cannot be resolved: take the path as given.
    return mount_table_has_emulator(table.str(), ::realpath(path.c_str(), real) ? real : path);
}

bool mount_point_prepare(const std::string& path, std::string& error) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        error = std::string("/dev/fuse is missing or not accessible (") + std::strerror(errno) +
                "); FUSE is needed to mount the device";
        return false;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOTCONN) {  // a FUSE mount whose server has gone
            error = path + " is already mounted, by an emulator that has stopped: unmount it first (fusermount3 -u " +
                    path + ")";
            return false;
        }
        // One command should be enough to try the device: a missing mount
        // folder is created (it stays behind afterwards, like any mount point).
        if (errno != ENOENT || ::mkdir(path.c_str(), 0755) != 0) {
            error = "cannot create " + path + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = path + " is not a folder: the device is mounted on a folder";
        return false;
    }
    // A second mount would hide the first, whose client then talks to the wrong device.
    if (emulator_mounted_at(path)) {
        error = path + " is already mounted: another emulator serves it";
        return false;
    }
    return true;
}

}  // namespace emu
