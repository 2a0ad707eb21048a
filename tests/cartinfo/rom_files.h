/*
 * Loads a named image whole into memory for the tests and reads big-endian words from it, such as
 * the header checksums.
 */
#pragma once
// Images the ROM tool made for these tests, in the folder N64_TEST_ROMS names.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<uint8_t> rom_file(const std::string &name)
{
    const char *dir = std::getenv("N64_TEST_ROMS");
    EXPECT_NE(dir, nullptr) << "N64_TEST_ROMS is not set";
    std::ifstream in(std::string(dir ? dir : ".") + "/" + name, std::ios::binary);
    // A failed check lets the test go on: an unopened file gives an empty vector.
    EXPECT_TRUE(in) << name;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline uint32_t rom_be32(const std::vector<uint8_t> &rom, size_t at)
{
    return (uint32_t(rom[at]) << 24) | (uint32_t(rom[at + 1]) << 16) | (uint32_t(rom[at + 2]) << 8) | rom[at + 3];
}
