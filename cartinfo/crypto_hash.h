#pragma once
// One cryptographic checksum (MD5, SHA-1 or SHA-256) taken piece by piece.
// Two implementations, picked by the build: the system's crypto library,
// whose code uses the processor's hash instructions (SHA-256 then runs at
// disk speed instead of a tenth of it), and QtCore's portable one where that
// library is not available (the Windows cross build).

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

class CryptoHash
{
public:
    enum Kind { MD5, SHA1, SHA256 };

    explicit CryptoHash(Kind kind);
    ~CryptoHash();
    CryptoHash(const CryptoHash &) = delete;
    CryptoHash &operator=(const CryptoHash &) = delete;

    void add(const uint8_t *data, size_t size);
    // The digest so far (raw bytes); more may be added afterwards.
    QByteArray result() const;

private:
    struct State;
    std::unique_ptr<State> state;
};
