/*
 * Digests a dump buffer piece by piece through the follower, finished before the result is taken.
 */
#include "ops/dump_hasher.h"

DumpHasher::DumpHasher(const uint8_t *buffer)
    : buffer(buffer)
    , follower([this](size_t from, size_t to) { digester.add(this->buffer + from, to - from); })
{
}

ImageDigest DumpHasher::finish()
{
    follower.finish();
    return digester.result();
}
