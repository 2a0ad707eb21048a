/*
 * Implements CryptoHash on libcrypto's EVP interface: the constructor starts a digest context, add
 * feeds it, and result finishes a duplicate of it.
 */
#include "crypto_hash.h"

#include <openssl/evp.h>

struct CryptoHash::State {
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(ctx); }
};

static const EVP_MD *crypto_hash_md(CryptoHash::Kind kind)
{
    switch (kind) {
    case CryptoHash::MD5:
        return EVP_md5();
    case CryptoHash::SHA1:
        return EVP_sha1();
    case CryptoHash::SHA256:
        break;
    }
    return EVP_sha256();
}

CryptoHash::CryptoHash(Kind kind)
    : state(std::make_unique<State>())
{
    EVP_DigestInit_ex(state->ctx, crypto_hash_md(kind), nullptr);
}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
CryptoHash::~CryptoHash() = default;

void CryptoHash::add(const uint8_t *data, size_t size)
{
    EVP_DigestUpdate(state->ctx, data, size);
}

QByteArray CryptoHash::result() const
{
    // Finished on a copy, so that the running digest can take more.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX *copy = EVP_MD_CTX_new();
    EVP_MD_CTX_copy_ex(copy, state->ctx);
    // Sets length to the digest's real size, 16 bytes for MD5, 20 for SHA-1 or 32 for SHA-256.
    EVP_DigestFinal_ex(copy, out, &length);
    EVP_MD_CTX_free(copy);
    return QByteArray(reinterpret_cast<const char *>(out), int(length));
}
