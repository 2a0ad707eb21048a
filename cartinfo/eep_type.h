#pragma once

// Save memory type of a cartridge, as the settings panel, the worker, Info and
// the game catalogue exchange it.
enum EEPType {
    EEP_SRAM = 0,     // battery-backed SRAM
    EEP_EEPROM = 1,   // serial EEPROM
    EEP_FLASHRAM = 2, // FlashRAM
    EEP_UNKNOWN = 3,  // catalogue only: no source states the save type
};
