#include "image_digest.h"

#include <zlib.h>

#include <algorithm>

namespace {

// zlib and QCryptographicHash take at most an int's worth of bytes per call;
// images are far smaller, but the pieces keep the length types honest.
const size_t PIECE_MAX = 0x40000000;

uint32_t crc32_add(uint32_t crc, const uint8_t *data, size_t size)
{
    while (size > 0) {
        const size_t piece = std::min(size, PIECE_MAX);
        crc = uint32_t(crc32(crc, data, uInt(piece)));
        data += piece;
        size -= piece;
    }
    return crc;
}

} // namespace

ImageDigester::ImageDigester()
    : crc(uint32_t(crc32(0L, Z_NULL, 0)))
    , sha1(QCryptographicHash::Sha1)
{
}

void ImageDigester::add(const uint8_t *data, size_t size)
{
    crc = crc32_add(crc, data, size);
    while (size > 0) {
        const size_t piece = std::min(size, PIECE_MAX);
        sha1.addData(reinterpret_cast<const char *>(data), int(piece));
        data += piece;
        size -= piece;
    }
}

ImageDigest ImageDigester::result() const
{
    return ImageDigest{crc, sha1.result()};
}

uint32_t image_crc32(const uint8_t *data, size_t size)
{
    return crc32_add(uint32_t(crc32(0L, Z_NULL, 0)), data, size);
}

ImageDigest image_digest(const uint8_t *data, size_t size)
{
    ImageDigester digester;
    digester.add(data, size);
    return digester.result();
}
