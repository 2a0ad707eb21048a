/*
 * Implements CryptoHash on QCryptographicHash: the constructor maps the kind to Qt's algorithm,
 * add feeds the running hash, and result reads its digest.
 */
#include "crypto_hash.h"

#include <QCryptographicHash>

#include <algorithm>
#include <climits>

struct CryptoHash::State {
    explicit State(QCryptographicHash::Algorithm algorithm)
        : hash(algorithm)
    {
    }
    QCryptographicHash hash;
};

static QCryptographicHash::Algorithm crypto_hash_algorithm(CryptoHash::Kind kind)
{
    switch (kind) {
    case CryptoHash::MD5:
        return QCryptographicHash::Md5;
    case CryptoHash::SHA1:
        return QCryptographicHash::Sha1;
    case CryptoHash::SHA256:
        // SHA256 leaves the switch for the return below, so the function ends in a value on every
        // path.
        break;
    }
    return QCryptographicHash::Sha256;
}

CryptoHash::CryptoHash(Kind kind)
    : state(std::make_unique<State>(crypto_hash_algorithm(kind)))
{
}

CryptoHash::~CryptoHash() = default;

void CryptoHash::add(const uint8_t *data, size_t size)
{
    // addData takes an int's worth of bytes per call.
    while (size > 0) {
        // With a 64-bit size_t, 3221225472 bytes go in as 2147483647 and then 1073741825; a size
        // of 0 makes no call.
        const size_t piece = std::min<size_t>(size, INT_MAX);
        state->hash.addData(reinterpret_cast<const char *>(data), int(piece));
        data += piece;
        size -= piece;
    }
}

QByteArray CryptoHash::result() const
{
    // QtCore finishes a copy of its state; later pieces still add.
    return state->hash.result();
}
