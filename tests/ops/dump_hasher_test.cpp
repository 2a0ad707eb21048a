// The hasher behind a dump's reads: the digest of what was filled, whatever
// the steps the worker reported, and a clean stop when the dump is given up.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "test_image.h"
#include "ops/dump_hasher.h"

namespace {

} // namespace

TEST(DumpHasher, DigestsWhatWasFilledInAnySteps)
{
    const std::vector<uint8_t> image = image_new(1 << 20);
    const ImageDigest whole = image_digest(image.data(), image.size());
    const std::vector<std::vector<size_t>> steps = {
        {1 << 20},                           // one transfer
        {4096, 4096, 4096, 1 << 20},         // small ones, then the rest
        {0, 100, 100, 99, 700000, 1 << 20},  // repeated and smaller ends are ignored
        {1 << 20, 1 << 20},                  // the last end reported twice
    };
    for (const std::vector<size_t> &ends : steps) {
        DumpHasher hasher(image.data());
        for (size_t end : ends)
            hasher.filled(end);
        const ImageDigest d = hasher.finish();
        EXPECT_EQ(d.crc32, whole.crc32) << ends.size() << " steps";
        EXPECT_EQ(d.md5, whole.md5) << ends.size() << " steps";
        EXPECT_EQ(d.sha1, whole.sha1) << ends.size() << " steps";
        EXPECT_EQ(d.sha256, whole.sha256) << ends.size() << " steps";
    }
    // Nothing filled: the digest of no bytes.
    DumpHasher idle(image.data());
    const ImageDigest none = idle.finish();
    EXPECT_EQ(none.sha1.toHex(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(none.md5.toHex(), "d41d8cd98f00b204e9800998ecf8427e");
}

// A cancelled dump frees its buffer right after the hasher goes: the hasher
// must have stopped reading it by then (run under ASan, a read would show).
TEST(DumpHasher, GivenUpDumpStopsBeforeTheBufferGoes)
{
    for (size_t filled : {size_t(0), size_t(1) << 16, size_t(8) << 20}) {
        auto buffer = std::make_unique<std::vector<uint8_t>>(image_new(8 << 20));
        {
            DumpHasher hasher(buffer->data());
            hasher.filled(filled);
        }
        buffer.reset();
    }
}
