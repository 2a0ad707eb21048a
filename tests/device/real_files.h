#pragma once
// Real files in a temporary folder, read and written through the native file
// layer of whichever platform the tests run on.

#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "device.h"
#include "../temp_folder.h"
#include "platform.h"

namespace fs = std::filesystem;

inline std::string numbered_text(size_t n)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i)
        bytes[i] = char(i * 5 + i / 251 + 1);
    return bytes;
}

// Reads through the real file layer at every awkward position, into a
// destination that is deliberately misaligned where the row says so.
inline void check_reads_utf8(const std::string& folder)
{
    const std::string content = numbered_text(5000);
    const std::string path = folder + platform_path_separator() + "DUMP.ROM";
    ASSERT_EQ(write_device_file(path.c_str(), content.data(), uint32_t(content.size())), 5000);
    struct Row {
        uint32_t offset;
        uint32_t count;
        size_t misalign;
        int32_t result;
    } rows[] = {
        {0, 1024, 0, 1024},   {512, 2048, 0, 2048},  {0, 5000, 1, 5000},   {0, 8192, 0, 5000},
        {4096, 1024, 0, 904}, {100, 37, 3, 37},      {4999, 1024, 0, 1},   {6000, 1024, 0, 0},
        {0, 4096, 16, 4096},  {1536, 1024, 512, 1024},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("offset " + std::to_string(row.offset) + " count " + std::to_string(row.count) +
                     " misalign " + std::to_string(row.misalign));
        alignas(4096) static uint8_t buffer[16384];
        uint8_t* dest = buffer + row.misalign;
        std::memset(buffer, 0xEE, sizeof buffer);
        EXPECT_EQ(read_device_file(path.c_str(), dest, row.count, row.offset), row.result);
        if (row.result > 0) {
            EXPECT_EQ(std::memcmp(dest, content.data() + row.offset, size_t(row.result)), 0);
        }
        EXPECT_EQ(dest[row.count], 0xEE); // clipped: nothing past the count asked for
    }
    uint8_t dest[16];
    EXPECT_EQ(read_device_file((folder + platform_path_separator() + "missing").c_str(), dest, 16, 0), 0);
}

inline void check_reads(const fs::path& folder)
{
    check_reads_utf8(folder.u8string());
}
