/*
 * Feeds one buffer to two digesters, each on its own follower thread, and merges their partial
 * digests.
 */
#include "ops/dump_hasher.h"

DumpHasher::DumpHasher(const uint8_t *buffer)
    : buffer(buffer)
    , md5(ImageDigester::MD5)
    , rest(REST)
    , md5Follower([this](size_t from, size_t to) { md5.add(this->buffer + from, to - from); })
    , restFollower([this](size_t from, size_t to) { rest.add(this->buffer + from, to - from); })
{
}

ImageDigest DumpHasher::finish()
{
    // Both threads must have joined before either result() is taken.
    md5Follower.finish();
    restFollower.finish();
    return image_digest_merge(rest.result(), REST, md5.result());
}
