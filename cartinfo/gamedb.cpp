#include "gamedb.h"

#include "cart_info.h"

#include <utility>

namespace {

uint32_t be32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

const int HEADER_BYTES = 256;

} // namespace

const GameEntry *gamedb_find(uint32_t crc1, uint32_t crc2)
{
    for (size_t i = 0; i < gameTableSize; ++i)
        if (gameTable[i].crc1 == crc1 && gameTable[i].crc2 == crc2)
            return &gameTable[i];
    return nullptr;
}

int lookupCartridge(uint8_t *header, CartInfo &info)
{
    // A byte-swapped image starts with the swapped PI settings word 0x80 0x37.
    if (header[0] == 0x37 && header[1] == 0x80)
        for (int i = 0; i < HEADER_BYTES; i += 2)
            std::swap(header[i], header[i + 1]);

    const GameEntry *row = gamedb_find(be32(header + 16), be32(header + 20));
    if (!row)
        return 0;
    // The catalogue is stored as UTF-8; decoding it with the local 8-bit code
    // page would garble every non-ASCII letter on most systems.
    info.title = QString::fromUtf8(row->title);
    info.year = QString::fromUtf8(row->year);
    info.publisher = QString::fromUtf8(row->publisher);
    info.altName = QString::fromUtf8(row->altName);
    info.serial = QString::fromUtf8(row->serial);
    info.romSize = static_cast<int>(row->romSize);
    info.ramSize = row->ramSize;
    info.eepType = row->eepType;
    return static_cast<int>(row->romSize);
}
