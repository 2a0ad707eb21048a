#pragma once

#include "device/cart_types.h"

#include <QString>

// What the catalogue knows about an inserted cartridge; filled only by a
// successful lookupCartridge, otherwise left as the caller made it.
struct CartInfo {
    QString title;
    QString year;
    QString publisher;
    QString altName;
    QString serial;
    int romSize = 0;          // bytes
    int ramSize = 0;          // bytes; 0 when the cartridge has no save memory
    int eepType = EEP_SRAM;   // an EEPType code; EEP_UNKNOWN when no source states it
};
