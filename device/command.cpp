#include <algorithm>
#include <cstring>

#include "device.h"
#include "platform.h"
#include "sector.h"

CartIoTable cart_io_table;

int32_t send_command(uint8_t* batch, uint32_t length)
{
    if (length % SECTOR_SIZE != 0)
        return 0; // the last sector would be stamped and sent past the batch's end
    for (uint32_t offset = 0; offset < length; offset += SECTOR_SIZE) {
        uint8_t* sector = batch + offset;
        sector[0] = SECTOR_MARKER;
        uint16_t crc = crc16(sector, SECTOR_SIZE);
        sector[510] = uint8_t(crc >> 8); // the checksum alone is stored high byte first
        sector[511] = uint8_t(crc);
    }
    // The device carries out a batch as it arrives, so it always goes in one write.
    std::string path = device_file_path("CMD.CMD");
    return overwrite_device_file(path.c_str(), batch, length);
}

int32_t init_cartridge()
{
    cart_io_table = CartIoTable{set_address, read_block, write_words, write_block};
    std::vector<uint8_t> sector = sector_batch_new(1, GROUP_CART, CART_INIT);
    return sector_batch_send(sector);
}

int32_t set_address(uint32_t address)
{
    std::vector<uint8_t> sector = sector_batch_new(1, GROUP_CART, CART_SET_ADDRESS);
    sector_put_le32(&sector[3], address);
    return sector_batch_send(sector);
}

int32_t read_block(uint32_t address, uint8_t* dest, uint32_t length)
{
    // The window is always read from offset 0; only CART_SET_ADDRESS moves it.
    // The save memory is the one region whose start is set here.
    // When the positioning did not reach the device, the window still shows
    // whatever it showed before, which must not pass for the save.
    if (address == SAVE_BASE_ADDRESS && set_address(address) == 0)
        return 0;
    return read_dump_file(0, dest, length);
}

int32_t write_words(const uint32_t* addresses, const uint32_t* values, int32_t count)
{
    uint32_t n = count > 0 ? uint32_t(count) : 0;
    std::vector<uint8_t> batch = sector_batch_new(n, GROUP_CART, CART_WRITE);
    for (uint32_t j = 0; j < n; ++j) {
        uint8_t* sector = &batch[size_t(j) * SECTOR_SIZE];
        sector_put_le32(sector + 3, addresses[j]);
        sector_put_le16(sector + 7, 2);
        sector_put_le16(sector + 9, values[j]); // the device takes 16-bit words only
    }
    return sector_batch_send(batch);
}

int32_t write_bus_word(uint32_t address, uint32_t word)
{
    // write_words puts each value's low byte at the lower address, so each
    // half goes with its bytes swapped to land high byte first.
    const auto swapped = [](uint32_t half) { return (half >> 8 & 0xFF) | (half & 0xFF) << 8; };
    const uint32_t addresses[2] = {address, address + 2};
    const uint32_t values[2] = {swapped(word >> 16), swapped(word & 0xFFFF)};
    return cart_io_table.write_words(addresses, values, 2);
}

bool read_bus_word(uint32_t address, uint32_t* word)
{
    // A positioning that did not reach the device would read whatever the
    // window showed before.
    uint8_t bytes[4] = {};
    if (cart_io_table.set_address(address) == 0 || cart_io_table.read_block(0, bytes, 4) < 4)
        return false;
    *word = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    return true;
}

int32_t write_block(uint32_t address, const uint8_t* src, int32_t length)
{
    // Bytes 9..509 hold only 501 data bytes and the device refuses a length
    // above 256, so the block goes out in 256-byte pieces, one sector each,
    // all in one batch.
    uint32_t total = length > 0 ? uint32_t(length) : 0;
    uint32_t n = (total + CART_WRITE_PIECE - 1) / CART_WRITE_PIECE;
    std::vector<uint8_t> batch =
        sector_batch_pieces(n, GROUP_CART, CART_WRITE, address, src, total, CART_WRITE_PIECE, 9);
    return sector_batch_send(batch); // n == 0 still empties CMD.CMD
}

int32_t read_eeprom_block(uint32_t /*address*/, uint8_t* dest, int32_t block)
{
    std::vector<uint8_t> sector = sector_batch_new(1, GROUP_CART, CART_EEPROM_READ);
    sector[8] = uint8_t(block & 3);
    // Without the command the reply window holds the previous answer, which
    // would come back as this block.
    if (sector_batch_send(sector) == 0)
        return 0;
    return read_driver_file(0, dest, EEPROM_BLOCK_SIZE);
}

int32_t write_eeprom_block(uint32_t /*address*/, const uint8_t* src, int32_t block)
{
    // Two halves of 256 bytes, in one write so the device never holds half a block.
    std::vector<uint8_t> batch = sector_batch_new(2, GROUP_CART, CART_EEPROM_WRITE);
    for (uint32_t half = 0; half < 2; ++half) {
        uint8_t* sector = &batch[size_t(half) * SECTOR_SIZE];
        sector[5] = uint8_t(half);
        sector[8] = uint8_t(block & 3);
        std::memcpy(sector + 12, src + half * 256, 256);
    }
    return sector_batch_send(batch);
}
