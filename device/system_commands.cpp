/*
 * Sends the system command group. Each call fills a zeroed sector batch and passes it to
 * sector_batch_send; where an answer is wanted, the driver file is read only after the send has
 * succeeded, because the answer replaces what that file showed before.
 */
#include <algorithm>

#include "device.h"
#include "sector.h"

namespace {

int32_t send_system(uint8_t code, uint32_t address = 0)
{
    std::vector<uint8_t> sector = sector_batch_new(1, GROUP_SYSTEM, code);
    sector_put_le32(&sector[3], address);
    return sector_batch_send(sector);
}

} // namespace

bool read_firmware_id(uint8_t* buffer, uint32_t length)
{
    // Any positive count passes: a short request reports the size of the larger bounce read, so
    // this does not prove that length bytes arrived.
    return read_driver_file(FIRMWARE_ID_OFFSET, buffer, length) > 0;
}

bool read_device_key(uint8_t* buffer, uint32_t length)
{
    if (send_system(SYS_READ_KEY) == 0)
        return false;
    return read_driver_file(0, buffer, length) > 0;
}

int32_t set_boot_mode(uint8_t flag)
{
    std::vector<uint8_t> sector = sector_batch_new(1, GROUP_SYSTEM, SYS_BOOT_MODE);
    sector[4] = flag == 1 ? 1 : 0; // byte 3 stays 0
    return sector_batch_send(sector);
}

bool begin_update()
{
    return send_system(SYS_BEGIN_UPDATE) > 0;
}

bool erase_bank(uint32_t address)
{
    return send_system(SYS_ERASE_BANK, address) > 0;
}

bool read_bank_checksum(uint32_t address, uint8_t out[2])
{
    if (send_system(SYS_READ_CHECKSUM, address) == 0)
        return false;
    return read_driver_file(0, out, 2) > 0;
}

bool write_flash(uint32_t address, const uint8_t* data, uint32_t length)
{
    // Rounds up to whole chunks; a length of 0 still sends one sector, with piece length 0.
    uint32_t n = std::max<uint32_t>(1, (length + FLASH_CHUNK_SIZE - 1) / FLASH_CHUNK_SIZE);
    // Data from byte 12: bytes 9..11 stay 0.
    std::vector<uint8_t> batch =
        sector_batch_pieces(n, GROUP_SYSTEM, SYS_WRITE_FLASH, address, data, length, FLASH_CHUNK_SIZE, 12);
    return sector_batch_send(batch) != 0;
}

int32_t reboot_device()
{
    return send_system(SYS_REBOOT);
}
