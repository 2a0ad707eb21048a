#include "rom_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace emu {

RomOrder rom_order_detect(const std::vector<uint8_t>& image) {
    if (image.size() >= 4) {
        if (image[0] == 0x37 && image[1] == 0x80 && image[2] == 0x40 && image[3] == 0x12)
            return RomOrder::ByteSwapped;
        if (image[0] == 0x40 && image[1] == 0x12 && image[2] == 0x37 && image[3] == 0x80)
            return RomOrder::LittleEndian;
    }
    return RomOrder::BigEndian;
}

void rom_order_convert(std::vector<uint8_t>& image, RomOrder order) {
    if (order == RomOrder::ByteSwapped) {
        image.resize((image.size() + 1) & ~size_t{1}, 0);
        for (size_t i = 0; i < image.size(); i += 2)
            std::swap(image[i], image[i + 1]);
    } else if (order == RomOrder::LittleEndian) {
        image.resize((image.size() + 3) & ~size_t{3}, 0);
        for (size_t i = 0; i < image.size(); i += 4) {
            std::swap(image[i], image[i + 3]);
            std::swap(image[i + 1], image[i + 2]);
        }
    }
}

bool rom_order_parse(const std::string& text, RomOrder& order) {
    if (text == "z64") order = RomOrder::BigEndian;
    else if (text == "v64") order = RomOrder::ByteSwapped;
    else if (text == "n64") order = RomOrder::LittleEndian;
    else return false;
    return true;
}

bool file_read_all(const std::string& path, std::vector<uint8_t>& data, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // Sized once from the file and read in one call: growing by pieces copies
    // a large image over and over and can leave twice its size allocated.
    struct stat info;
    data.clear();
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        data.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    uint8_t more[65536];  // past the size found: a file that grew, or one of unknown size
    for (;;) {
        const bool full = done == data.size();
        const ssize_t got = full ? ::read(fd, more, sizeof more) : ::read(fd, data.data() + done, data.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        if (full)
            data.insert(data.end(), more, more + got);
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    data.resize(done);
    return true;
}

namespace {

// The file `path` names once symbolic links are followed; `path` itself when
// it is no link (or a loop of them).
std::string file_link_target(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at = path;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(at, ec); ++hops) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec)
            break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at.string();
}

// A new file beside `target` for the rename; -1 with `error`.
int file_create_beside(const std::string& path, const std::string& target, std::string& tmp, std::string& error) {
    tmp = target + ".XXXXXX";
    const int fd = mkstemp(&tmp[0]);
    if (fd < 0)
        error = "cannot create a file beside " + path + " to replace it: " + std::strerror(errno);
    return fd;
}

}  // namespace

bool file_check_writable(const std::string& path, std::string& error) {
    std::string tmp;
    const int fd = file_create_beside(path, file_link_target(path), tmp, error);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(tmp.c_str());
    return true;
}

bool file_write_atomic(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    const std::string target = file_link_target(path);
    std::string tmp;
    int fd = file_create_beside(path, target, tmp, error);
    if (fd < 0)
        return false;
    // The new file takes the old one's place: it keeps its mode and owner.
    struct stat old;
    mode_t mode = 0644;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)!::fchown(fd, old.st_uid, old.st_gid);  // allowed for root only; the mode still holds
    }
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // fsync before the rename: otherwise a power cut can leave the new name
    // pointing at an empty file.
    const bool ok = done == data.size() && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(ok ? errno : saved);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace emu
