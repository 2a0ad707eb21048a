#pragma once
// Hashes a ROM dump behind its reads: the worker publishes how far the
// buffer is filled, two threads of their own hash up to there, MD5 on one
// and CRC32, SHA-1 and SHA-256 on the other (about the same work each).
// The digest is ready a moment after the last read instead of a whole pass
// over the image later.

#include <cstddef>
#include <cstdint>

#include "cartinfo/image_digest.h"
#include "ops/fill_follower.h"

class DumpHasher
{
public:
    // buffer must outlive the hasher; nothing of it is read before filled().
    // Destroyed before finish(), the hasher stops without hashing the rest
    // (a cancelled or failed dump) and joins, so the buffer can be freed
    // right after.
    explicit DumpHasher(const uint8_t *buffer);

    // The first to bytes of the buffer are final; to never goes down.
    void filled(size_t to)
    {
        md5Follower.filled(to);
        restFollower.filled(to);
    }
    // Hashes what is filled, joins and gives the digest of those bytes.
    ImageDigest finish();

private:
    static constexpr int REST = ImageDigester::CRC32 | ImageDigester::SHA1 | ImageDigester::SHA256;

    const uint8_t *const buffer;
    ImageDigester md5;
    ImageDigester rest;
    // Last: their threads use the fields above.
    FillFollower md5Follower;
    FillFollower restFollower;
};
