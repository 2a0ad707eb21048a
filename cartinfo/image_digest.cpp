/*
 * Computes up to four checksums of one byte stream in a single pass. The constructor seeds a
 * running CRC32 and the three hash objects, add() hands each piece to the ones chosen in the parts
 * mask, and result() copies out those same ones. Two digesters with complementary masks can each
 * take the same bytes, and image_digest_merge() then joins their halves.
 */
#include "image_digest.h"

#include "crypto_hash.h"

#include <zlib.h>

#include <algorithm>

namespace {

// zlib takes at most an int's worth of bytes per call; images are far
// smaller, but the pieces keep the length types honest.
const size_t PIECE_MAX = 0x40000000;

uint32_t crc32_add(uint32_t crc, const uint8_t *data, size_t size)
{
    // Size 0 returns crc unchanged. 0x50000000 bytes go in as 0x40000000 and then 0x10000000, the
    // second continuing from the first's CRC.
    while (size > 0) {
        const size_t piece = std::min(size, PIECE_MAX);
        crc = uint32_t(crc32(crc, data, uInt(piece)));
        data += piece;
        size -= piece;
    }
    return crc;
}

} // namespace

// All three are constructed whatever the mask says; the unchosen ones are just never fed.
struct ImageDigester::Hashes {
    CryptoHash md5{CryptoHash::MD5};
    CryptoHash sha1{CryptoHash::SHA1};
    CryptoHash sha256{CryptoHash::SHA256};
};

ImageDigester::ImageDigester(int parts)
    : parts(parts)
    , crc(uint32_t(crc32(0L, Z_NULL, 0)))
    , hashes(std::make_unique<Hashes>())
{
}

// Defined here because unique_ptr can delete Hashes only where the type is complete.
ImageDigester::~ImageDigester() = default;

void ImageDigester::add(const uint8_t *data, size_t size)
{
    if (parts & CRC32)
        crc = crc32_add(crc, data, size);
    if (parts & MD5)
        hashes->md5.add(data, size);
    if (parts & SHA1)
        hashes->sha1.add(data, size);
    if (parts & SHA256)
        hashes->sha256.add(data, size);
}

ImageDigest ImageDigester::result() const
{
    ImageDigest digest;
    if (parts & CRC32)
        digest.crc32 = crc;
    if (parts & MD5)
        digest.md5 = hashes->md5.result();
    if (parts & SHA1)
        digest.sha1 = hashes->sha1.result();
    if (parts & SHA256)
        digest.sha256 = hashes->sha256.result();
    return digest;
}

ImageDigest image_digest_merge(const ImageDigest &a, int aParts, const ImageDigest &b)
{
    // Starting from b means a part absent from aParts keeps b's value, even an empty one.
    ImageDigest merged = b;
    if (aParts & ImageDigester::CRC32)
        merged.crc32 = a.crc32;
    if (aParts & ImageDigester::MD5)
        merged.md5 = a.md5;
    if (aParts & ImageDigester::SHA1)
        merged.sha1 = a.sha1;
    if (aParts & ImageDigester::SHA256)
        merged.sha256 = a.sha256;
    return merged;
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
