#pragma once
// The checksums of a ROM image that the public catalogues ask for: CRC32
// (zlib's), MD5, SHA-1 and SHA-256, taken over the image piece by piece as
// it arrives, so a dump can be hashed while it is still being read.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

struct ImageDigest {
    uint32_t crc32 = 0;
    QByteArray md5;    // 16 raw bytes
    QByteArray sha1;   // 20 raw bytes
    QByteArray sha256; // 32 raw bytes
};

// Feed consecutive pieces with add(); result() is the digest of all of them.
// A digester may take only some of the checksums (so that two of them, on
// two threads, share the work); the others stay empty in its result.
class ImageDigester
{
public:
    enum Part { CRC32 = 1, MD5 = 2, SHA1 = 4, SHA256 = 8, ALL = 15 };

    explicit ImageDigester(int parts = ALL);
    ~ImageDigester();
    ImageDigester(const ImageDigester &) = delete;
    ImageDigester &operator=(const ImageDigester &) = delete;

    void add(const uint8_t *data, size_t size);
    ImageDigest result() const;

private:
    struct Hashes;
    const int parts;
    uint32_t crc;
    std::unique_ptr<Hashes> hashes;
};

// The parts of a that a's digester took, the rest from b.
ImageDigest image_digest_merge(const ImageDigest &a, int aParts, const ImageDigest &b);

// The CRC32 alone, for the catalogue's prefix checks.
uint32_t image_crc32(const uint8_t *data, size_t size);
// All checksums of a whole image at once.
ImageDigest image_digest(const uint8_t *data, size_t size);
