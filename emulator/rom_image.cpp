#include "rom_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    data.clear();
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool file_write_atomic(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    std::string tmp = path + ".XXXXXX";
    int fd = mkstemp(&tmp[0]);
    if (fd < 0) {
        error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return false;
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
    const bool ok = done == data.size() && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(ok ? errno : saved);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace emu
