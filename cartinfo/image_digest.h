#pragma once
// The checksums of a ROM image (zlib's CRC32 and SHA-1), taken over the image
// piece by piece as it arrives, so a dump can be hashed while it is still
// being read.

#include <QByteArray>
#include <QCryptographicHash>

#include <cstddef>
#include <cstdint>

struct ImageDigest {
    uint32_t crc32 = 0;
    QByteArray sha1; // 20 raw bytes
};

// Feed consecutive pieces with add(); result() is the digest of all of them.
class ImageDigester
{
public:
    ImageDigester();
    void add(const uint8_t *data, size_t size);
    ImageDigest result() const;

private:
    uint32_t crc;
    QCryptographicHash sha1;
};

// The CRC32 alone, for the catalogue's prefix checks.
uint32_t image_crc32(const uint8_t *data, size_t size);
// Both checksums of a whole image at once.
ImageDigest image_digest(const uint8_t *data, size_t size);
