#include "image_digest.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>

namespace {

// zlib takes at most an int's worth of bytes per call; images are far
// smaller, but the pieces keep the length types honest.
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

// One of the cryptographic checksums. The library's implementations use the
// processor's hash instructions where it has them: SHA-256 then runs at
// disk speed instead of a tenth of it.
class Hash
{
public:
    explicit Hash(const EVP_MD *md)
        : ctx(EVP_MD_CTX_new())
    {
        EVP_DigestInit_ex(ctx, md, nullptr);
    }
    ~Hash() { EVP_MD_CTX_free(ctx); }
    Hash(const Hash &) = delete;
    Hash &operator=(const Hash &) = delete;

    void add(const uint8_t *data, size_t size) { EVP_DigestUpdate(ctx, data, size); }

    // The digest so far; more may be added afterwards.
    QByteArray result() const
    {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_MD_CTX *copy = EVP_MD_CTX_new();
        EVP_MD_CTX_copy_ex(copy, ctx);
        EVP_DigestFinal_ex(copy, out, &length);
        EVP_MD_CTX_free(copy);
        return QByteArray(reinterpret_cast<const char *>(out), int(length));
    }

private:
    EVP_MD_CTX *ctx;
};

} // namespace

struct ImageDigester::Hashes {
    Hash md5{EVP_md5()};
    Hash sha1{EVP_sha1()};
    Hash sha256{EVP_sha256()};
};

ImageDigester::ImageDigester(int parts)
    : parts(parts)
    , crc(uint32_t(crc32(0L, Z_NULL, 0)))
    , hashes(std::make_unique<Hashes>())
{
}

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
