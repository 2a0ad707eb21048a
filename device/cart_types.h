#pragma once
// Codes and size tables that the settings panel, the cartridge operations, the
// catalogue and the command line share. Plain data, no Qt: every layer may
// include it.

#include <cstddef>

// Save memory type of a cartridge.
enum EEPType {
    EEP_SRAM = 0,     // battery-backed SRAM
    EEP_EEPROM = 1,   // serial EEPROM
    EEP_FLASHRAM = 2, // FlashRAM
    EEP_UNKNOWN = 3,  // catalogue only: no source states the save type
};

// One entry of a settings list: its position, the value the rest of the
// program reads, and the text the list shows (at most 15 characters).
struct SettingItem {
    int index;
    int value;
    char text[16];
};

inline constexpr SettingItem sysTypeItems[] = {
    {0, 0, "N64"},
};

// ROM sizes in bytes.
inline constexpr SettingItem romSizeItems[] = {
    {0, 262144, "2 Mbit"},
    {1, 4194304, "32 Mbit"},
    {2, 8388608, "64 Mbit"},
    {3, 12582912, "96 Mbit"},
    {4, 16777216, "128 Mbit"},
    {5, 20971520, "160 Mbit"},
    {6, 33554432, "256 Mbit"},
    {7, 41943040, "320 Mbit"},
    {8, 67108864, "512 Mbit"},
};

inline constexpr SettingItem eepTypeItems[] = {
    {0, EEP_SRAM, "SRAM"},
    {1, EEP_EEPROM, "EEP"},
    {2, EEP_FLASHRAM, "FLASH RAM"},
};

// Save sizes in bytes.
inline constexpr SettingItem ramSizeItems[] = {
    {0, 512, "512 B"},
    {1, 2048, "2 K"},
    {2, 8192, "8 K"},
    {3, 16384, "16 K"},
    {4, 32768, "32 K"},
    {5, 65536, "64 K"},
    {6, 131072, "128 K"},
};

// A FlashRAM holds 1024 pages of 128 bytes.
inline constexpr int FLASHRAM_SIZE = 131072;

// The largest ROM the settings offer; no operation buffers more.
inline constexpr int ROM_SIZE_MAX = 67108864;
