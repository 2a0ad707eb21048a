/*
 * Converts a firmware package between its file bytes and a FirmwarePackage. Parsing checks size,
 * magic, flags and name in that order and fills the output only once all four pass, so a refused
 * file leaves it untouched. Serializing writes the same layout but checks nothing; it merely cuts
 * an overlong name or image to fit.
 */
#include "firmware_package.h"

#include <algorithm>
#include <cstring>

namespace {

const char MAGIC[8] = {'N', '6', '4', 'F', 'W', 'P', 'K', '1'};
constexpr size_t FLAGS_AT = 8;
constexpr size_t NAME_AT = 12;
constexpr size_t CHECKSUMS_AT = NAME_AT + FIRMWARE_NAME_SIZE;

uint32_t le32(const uint8_t* p)
{
    // Each byte is widened before its shift; as a plain int, a p[3] of 0x80 or more would overflow
    // at << 24.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

bool firmware_name_valid(const std::string& name)
{
    const size_t prefix = std::strlen(FIRMWARE_FAMILY_PREFIX);
    // The prefix has 12 characters, so lengths 13 to 19 pass: one to seven digits.
    if (name.size() <= prefix || name.size() >= FIRMWARE_NAME_SIZE || name.compare(0, prefix, FIRMWARE_FAMILY_PREFIX) != 0)
        return false;
    return std::all_of(name.begin() + long(prefix), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool firmware_package_parse(const uint8_t* data, size_t size, FirmwarePackage& out, std::string& error)
{
    // Comes first because every later read uses a fixed offset and relies on this length.
    if (size != FIRMWARE_PACKAGE_FILE_SIZE) {
        error = "a firmware package is " + std::to_string(FIRMWARE_PACKAGE_FILE_SIZE) + " bytes, this one "
                + std::to_string(size);
        return false;
    }
    if (std::memcmp(data, MAGIC, sizeof MAGIC) != 0) {
        error = "not a firmware package (no N64FWPK1 at its start)";
        return false;
    }
    const uint32_t flags = le32(data + FLAGS_AT);
    if ((flags & ~FIRMWARE_FLAG_HARDWARE) != 0) {
        error = "unknown package flags " + std::to_string(flags);
        return false;
    }
    const char* name_field = reinterpret_cast<const char*>(data + NAME_AT);
    // Without a NUL the name takes all 20 bytes, which firmware_name_valid then refuses as too
    // long.
    const std::string name(name_field, strnlen(name_field, FIRMWARE_NAME_SIZE));
    // Everything after the NUL must be NUL too: a name is never cut short.
    const bool padded = std::all_of(data + NAME_AT + name.size(), data + CHECKSUMS_AT, [](uint8_t b) { return b == 0; });
    if (!firmware_name_valid(name) || !padded) {
        error = "firmware name \"" + name + "\" is not " + FIRMWARE_FAMILY_PREFIX + " followed by a decimal version";
        return false;
    }
    out.name = name;
    out.flags = flags;
    // Low byte first: 34 12 in the file becomes 0x1234.
    for (int j = 0; j < FIRMWARE_BANKS; ++j)
        out.checksums[size_t(j)] = uint16_t(data[CHECKSUMS_AT + 2 * j] | data[CHECKSUMS_AT + 2 * j + 1] << 8);
    out.image.assign(data + FIRMWARE_PACKAGE_HEADER_SIZE, data + FIRMWARE_PACKAGE_FILE_SIZE);
    return true;
}

std::vector<uint8_t> firmware_package_serialize(const FirmwarePackage& package)
{
    std::vector<uint8_t> file(FIRMWARE_PACKAGE_FILE_SIZE, 0);
    std::memcpy(file.data(), MAGIC, sizeof MAGIC);
    for (int k = 0; k < 4; ++k)
        file[FLAGS_AT + size_t(k)] = uint8_t(package.flags >> (8 * k));
    // Copies at most 19 bytes, so the zero-filled field keeps its closing NUL.
    std::memcpy(file.data() + NAME_AT, package.name.data(), std::min<size_t>(package.name.size(), FIRMWARE_NAME_SIZE - 1));
    for (int j = 0; j < FIRMWARE_BANKS; ++j) {
        file[CHECKSUMS_AT + 2 * size_t(j)] = uint8_t(package.checksums[size_t(j)]);
        file[CHECKSUMS_AT + 2 * size_t(j) + 1] = uint8_t(package.checksums[size_t(j)] >> 8);
    }
    // A shorter image leaves zeros up to the fixed file size.
    std::copy_n(package.image.begin(), std::min<size_t>(package.image.size(), FIRMWARE_IMAGE_SIZE),
                file.begin() + FIRMWARE_PACKAGE_HEADER_SIZE);
    return file;
}
