// The digest taken piece by piece equals the one taken over the whole image.

#include "image_digest.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

TEST(ImageDigest, PiecesGiveTheWholeImagesDigest)
{
    std::vector<uint8_t> image(100000);
    uint32_t x = 1;
    for (uint8_t &b : image) { // a plain LCG: bytes that are not all alike
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }
    const ImageDigest whole = image_digest(image.data(), image.size());
    ASSERT_EQ(whole.crc32, image_crc32(image.data(), image.size()));

    const std::vector<std::vector<size_t>> splits = {
        {100000},                       // one piece
        {0, 100000, 0},                 // empty pieces around it
        {1, 99999},                     // odd sizes, not block-aligned
        {63, 1, 64, 65, 99807},         // around SHA-1's 64-byte block
        {50000, 0, 0, 50000},           // empty pieces between
        {4096, 4096, 4096, 87712},      // transfer-sized
    };
    for (const std::vector<size_t> &split : splits) {
        ASSERT_EQ(std::accumulate(split.begin(), split.end(), size_t(0)), image.size());
        ImageDigester digester;
        size_t at = 0;
        for (size_t piece : split) {
            digester.add(image.data() + at, piece);
            at += piece;
        }
        const ImageDigest d = digester.result();
        EXPECT_EQ(d.crc32, whole.crc32) << split.size() << " pieces";
        EXPECT_EQ(d.sha1, whole.sha1) << split.size() << " pieces";
    }
    // Nothing fed: the digests of no bytes.
    EXPECT_EQ(ImageDigester().result().sha1.toHex(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(ImageDigester().result().crc32, 0u);
}
