// The native file layer against real files: uncached reads at awkward
// offsets and lengths into misaligned memory, and whole-file writes.

#include "real_files.h"

TEST(Files, ReadsClippedAndAligned)
{
    TempFolder folder;
    check_reads(folder.path());
}

TEST(Files, WriteCreatesAndTruncates)
{
    TempFolder folder;
    const std::string path = (folder.path() / "CMD.CMD").string();
    const std::string first = numbered_text(1536), second = numbered_text(512);
    EXPECT_EQ(write_device_file(path.c_str(), first.data(), 1536), 1536);
    EXPECT_EQ(write_device_file(path.c_str(), second.data(), 512), 512);
    EXPECT_EQ(fs::file_size(path), 512u);
    EXPECT_EQ(write_device_file(path.c_str(), nullptr, 0), 0); // recreated, empty
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(write_device_file((folder.path() / "no/such/folder/CMD.CMD").string().c_str(), first.data(), 16), 0);
}
