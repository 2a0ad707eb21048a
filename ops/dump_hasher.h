#pragma once
// Hashes a ROM dump behind its reads: the worker publishes how far the
// buffer is filled, a thread of its own hashes up to there. The digest is
// ready a moment after the last read instead of a whole pass over the image
// later.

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
    void filled(size_t to) { follower.filled(to); }
    // Hashes what is filled, joins and gives the digest of those bytes.
    ImageDigest finish();

private:
    const uint8_t *const buffer;
    ImageDigester digester;
    FillFollower follower; // last: its thread uses the fields above
};
