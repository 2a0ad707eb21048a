// The digest taken piece by piece equals the one taken over the whole image.

#include "image_digest.h"

#include <gtest/gtest.h>

#include <cstring>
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
        EXPECT_EQ(d.md5, whole.md5) << split.size() << " pieces";
        EXPECT_EQ(d.sha1, whole.sha1) << split.size() << " pieces";
        EXPECT_EQ(d.sha256, whole.sha256) << split.size() << " pieces";
    }
}

// The standard test vectors, so each checksum is the one its name says.
TEST(ImageDigest, StandardVectors)
{
    const struct {
        const char *text;
        uint32_t crc32;
        const char *md5, *sha1, *sha256;
    } rows[] = {
        {"", 0, "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", 0x352441C2, "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const auto &row : rows) {
        const ImageDigest d = image_digest(reinterpret_cast<const uint8_t *>(row.text), std::strlen(row.text));
        EXPECT_EQ(d.crc32, row.crc32) << row.text;
        EXPECT_EQ(d.md5.toHex(), row.md5) << row.text;
        EXPECT_EQ(d.sha1.toHex(), row.sha1) << row.text;
        EXPECT_EQ(d.sha256.toHex(), row.sha256) << row.text;
    }
    // A digester of some parts leaves the others empty; merged, two give all.
    ImageDigester md5(ImageDigester::MD5), rest(ImageDigester::ALL & ~ImageDigester::MD5);
    md5.add(reinterpret_cast<const uint8_t *>("abc"), 3);
    rest.add(reinterpret_cast<const uint8_t *>("abc"), 3);
    EXPECT_TRUE(md5.result().sha1.isEmpty());
    EXPECT_EQ(md5.result().crc32, 0u);
    const ImageDigest merged = image_digest_merge(md5.result(), ImageDigester::MD5, rest.result());
    EXPECT_EQ(merged.md5.toHex(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(merged.crc32, 0x352441C2u);
    EXPECT_EQ(merged.sha256.toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
