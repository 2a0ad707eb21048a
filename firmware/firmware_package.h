#pragma once
// The firmware release that the client carries and installs: its name, the
// checksum the device reports for each bank once it holds the release, and the
// image itself. Standard C++ only, so the build tool that embeds a package
// checks it with this very parser.
//
// Package file (all integers little-endian), exactly FIRMWARE_PACKAGE_FILE_SIZE bytes:
//   offset  size   content
//   0       8      magic "N64FWPK1"
//   8       4      flags; bit 0 FIRMWARE_FLAG_HARDWARE: a release for real devices.
//                  Without it the package is a test release that may only be
//                  written into the emulated device. Other bits must be 0.
//   12      20     firmware name, NUL-padded: "N64_PCB03_FW" and the decimal
//                  version, at most 19 characters
//   32      36     FIRMWARE_BANKS bank checksums, 16 bits each
//   68      18432  image: FIRMWARE_BANKS banks of FIRMWARE_BANK_SIZE bytes, in
//                  the form the scrambling pass takes (opaque to the client)

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int FIRMWARE_BANKS = 18;
constexpr uint32_t FIRMWARE_BANK_SIZE = 1024;
constexpr uint32_t FIRMWARE_IMAGE_SIZE = FIRMWARE_BANKS * FIRMWARE_BANK_SIZE;
constexpr uint32_t FIRMWARE_NAME_SIZE = 20;
constexpr uint32_t FIRMWARE_PACKAGE_HEADER_SIZE = 8 + 4 + FIRMWARE_NAME_SIZE + 2 * FIRMWARE_BANKS;
constexpr uint32_t FIRMWARE_PACKAGE_FILE_SIZE = FIRMWARE_PACKAGE_HEADER_SIZE + FIRMWARE_IMAGE_SIZE;
constexpr uint32_t FIRMWARE_FLAG_HARDWARE = 1;
// Bytes 0..11 of every application name of this device family.
constexpr const char* FIRMWARE_FAMILY_PREFIX = "N64_PCB03_FW";

struct FirmwarePackage {
    std::string name;
    uint32_t flags = 0;
    std::array<uint16_t, FIRMWARE_BANKS> checksums{};
    std::vector<uint8_t> image; // FIRMWARE_IMAGE_SIZE bytes

    bool for_hardware() const { return (flags & FIRMWARE_FLAG_HARDWARE) != 0; }
};

// True when name is the family prefix followed by one or more decimal digits
// and leaves room for its NUL in FIRMWARE_NAME_SIZE bytes.
bool firmware_name_valid(const std::string& name);

// Reads a package file's bytes; false with a reason in error when the size,
// the magic, the flags or the name are wrong.
bool firmware_package_parse(const uint8_t* data, size_t size, FirmwarePackage& out, std::string& error);

// The package file's bytes; package must be valid.
std::vector<uint8_t> firmware_package_serialize(const FirmwarePackage& package);
