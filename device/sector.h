#pragma once
// Building blocks of command sectors, shared by the cartridge and system
// command sets. Internal to the device link.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "device.h"

inline void sector_put_le16(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

inline void sector_put_le32(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

// A zeroed batch of count sectors, each already carrying group and code.
inline std::vector<uint8_t> sector_batch_new(uint32_t count, uint8_t group, uint8_t code)
{
    std::vector<uint8_t> batch(size_t(count) * SECTOR_SIZE, 0);
    for (uint32_t k = 0; k < count; ++k) {
        batch[size_t(k) * SECTOR_SIZE + 1] = group;
        batch[size_t(k) * SECTOR_SIZE + 2] = code;
    }
    return batch;
}

// A batch that carries length bytes of data in pieces of at most piece bytes:
// sector k gets address + piece*k in bytes 3..6, its piece's length in bytes
// 7..8 and the piece itself from data_at on. Never reads past data + length.
inline std::vector<uint8_t> sector_batch_pieces(uint32_t count, uint8_t group, uint8_t code,
                                                uint32_t address, const uint8_t* data,
                                                uint32_t length, uint32_t piece, uint32_t data_at)
{
    std::vector<uint8_t> batch = sector_batch_new(count, group, code);
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t* sector = &batch[size_t(k) * SECTOR_SIZE];
        uint32_t offset = k * piece;
        uint32_t size = offset < length ? std::min(piece, length - offset) : 0;
        sector_put_le32(sector + 3, address + offset);
        sector_put_le16(sector + 7, size);
        if (size > 0)
            std::memcpy(sector + data_at, data + offset, size);
    }
    return batch;
}

inline int32_t sector_batch_send(std::vector<uint8_t>& batch)
{
    return send_command(batch.data(), uint32_t(batch.size()));
}
