#pragma once
// The device link: finds the dumper's drive, moves bytes through its three
// files and speaks the 512-byte command sectors. Results only: every function
// returns a byte count (0 on failure) or a bool, and never logs, waits,
// retries or times out. Process-wide state, one user at a time, no locks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// --- Command sectors ---------------------------------------------------------
constexpr uint32_t SECTOR_SIZE = 512;
constexpr uint8_t SECTOR_MARKER = 0x5A;
constexpr uint8_t GROUP_CART = 0x10;
constexpr uint8_t GROUP_SYSTEM = 0xF0;

constexpr uint8_t CART_INIT = 0x01;
constexpr uint8_t CART_SET_ADDRESS = 0x02;
constexpr uint8_t CART_WRITE = 0x04;
constexpr uint8_t CART_EEPROM_READ = 0x08;
constexpr uint8_t CART_EEPROM_WRITE = 0x09;

constexpr uint8_t SYS_READ_KEY = 0x04;
constexpr uint8_t SYS_BOOT_MODE = 0x07;
constexpr uint8_t SYS_BEGIN_UPDATE = 0x0A;
constexpr uint8_t SYS_ERASE_BANK = 0xE0;
constexpr uint8_t SYS_READ_CHECKSUM = 0xE2;
constexpr uint8_t SYS_WRITE_FLASH = 0xE4;
constexpr uint8_t SYS_REBOOT = 0xFF;

// Cartridge bus addresses.
constexpr uint32_t ROM_BASE_ADDRESS = 0x10000000;
constexpr uint32_t SAVE_BASE_ADDRESS = 0x08000000;

// A CART_WRITE sector carries at most this many data bytes (bytes 9..509 hold
// 501, and the device refuses more than 256).
constexpr uint32_t CART_WRITE_PIECE = 256;
// A SYS_WRITE_FLASH sector carries at most this many data bytes (from byte 12).
constexpr uint32_t FLASH_CHUNK_SIZE = 472;
constexpr uint32_t EEPROM_BLOCK_SIZE = 512;

// --- Device drive files --------------------------------------------------------
constexpr uint32_t IDENT_OFFSET = 0x8000;       // K-DRIVER.DMP: identification block
constexpr uint32_t FIRMWARE_ID_OFFSET = 0x2000; // K-DRIVER.DMP: 20-byte firmware identity
constexpr uint32_t FIRMWARE_ID_SIZE = 20;
constexpr uint32_t BOUNCE_SIZE = 1024;          // smallest read that reaches the device
constexpr uint32_t READ_LENGTH_CAP = 0xC00000;  // DUMP.ROM window size; longest cpu_read
constexpr size_t ROOT_PATH_SIZE = 4096;         // a mount point on Linux, "X:" on Windows
constexpr size_t LABEL_SIZE = 20;

struct DeviceDriveState {
    char root_path[ROOT_PATH_SIZE];    // "E:" or a mount point, NUL-terminated
    char firmware_label[LABEL_SIZE];   // first 16 bytes of the identification block; 16..19 stay 0
    char volume_label[LABEL_SIZE];     // at most 19 bytes, byte 19 stays 0
    alignas(4096) uint8_t bounce_buffer[BOUNCE_SIZE]; // aligned for uncached reads
    // The file system found at root_path (device number on Linux, volume
    // serial on Windows); 0 when it could not be told. Once the drive is gone,
    // root_path names a bare folder or another volume, never this one.
    uint64_t volume_id;
};

// The one process-wide record; valid after find_device returned true.
extern DeviceDriveState device_drive_state;

// Scans removable volumes for the one whose K-DRIVER.DMP yields data at
// IDENT_OFFSET; true when found (root_path and both labels then describe it).
// On Windows the scan starts at the drive letter of start[0] when that is
// a lower-case letter, else at A. On Linux start is ignored.
bool find_device(const char* start);
// The roots of every removable volume that answers like the dumper, in scan
// order; device_drive_state is not touched.
std::vector<std::string> find_device_roots(const char* start);
// Makes find_device take only the dumper at root (a root find_device_roots
// gave), so that with two dumpers attached every operation uses the one
// chosen; nullptr or "" lifts it. Safe to call between operations from any
// thread.
void find_device_prefer(const char* root);
// The root find_device_prefer set; "" when none is.
std::string find_device_preference();
// Makes find_device consider only the volume at root (a mount point or "E:"),
// taken as removable; nullptr or "" lifts the restriction. Not thread-safe:
// call it before any operation starts.
void find_device_restrict(const char* root);

// Uncached read of up to count bytes at offset; bytes read, 0 when the file
// cannot be opened.
int32_t read_device_file(const char* path, void* dest, uint32_t count, uint32_t offset);
// Creates or truncates path and writes count bytes; bytes written once they
// have reached the device, 0 when the file cannot be created.
int32_t write_device_file(const char* path, const void* src, uint32_t count);
// Replaces the content of path, an existing file on the drive find_device
// found, never creating it: bytes written once they have reached the device,
// 0 when the file is missing or the drive is no longer there.
int32_t overwrite_device_file(const char* path, const void* src, uint32_t count);

// Called after every read and write of a device file with what was asked and
// the bytes moved (0 on failure), on the thread that moved them; nullptr (the
// start) for none. For a front-end that shows the transfers.
using DeviceTrace = void (*)(const char* what, const char* path, uint32_t offset, uint32_t count, int32_t moved);
void device_trace_set(DeviceTrace trace);

// K-DRIVER.DMP and DUMP.ROM at offset. A length under BOUNCE_SIZE is read as
// a BOUNCE_SIZE read through bounce_buffer: length bytes are copied to dest
// whatever the read returned, and the result is the count of that read; 0
// when a short read finds the drive gone.
int32_t read_driver_file(uint32_t offset, void* dest, uint32_t length);
int32_t read_dump_file(uint32_t offset, void* dest, uint32_t length);

// --- Command sectors and cartridge commands ---------------------------------------
// CRC-16/XMODEM of the first length - 2 bytes of data.
uint16_t crc16(const uint8_t* data, uint32_t length);
// Stamps marker and CRC into every sector of batch and writes it to CMD.CMD
// in one write; bytes written. 0 for a length that is not a multiple of
// SECTOR_SIZE (nothing is touched) and when the drive is gone.
int32_t send_command(uint8_t* batch, uint32_t length);

// Fills cart_io_table, then sends CART_INIT; bytes sent (512, or 0).
int32_t init_cartridge();
// CART_SET_ADDRESS: the next read of DUMP.ROM starts at address; bytes sent.
int32_t set_address(uint32_t address);
// Reads the data window from offset 0 (short-read rule applies); the save base
// address alone is sent as CART_SET_ADDRESS first.
int32_t read_block(uint32_t address, uint8_t* dest, uint32_t length);
// One CART_WRITE sector per pair, low 16 bits of each value; bytes sent.
int32_t write_words(const uint32_t* addresses, const uint32_t* values, int32_t count);
// CART_WRITE sectors of 256 data bytes each, all in one batch; bytes sent.
int32_t write_block(uint32_t address, const uint8_t* src, int32_t length);
// EEPROM block (block & 3) of 512 bytes into dest; count of the reply read.
int32_t read_eeprom_block(uint32_t address, uint8_t* dest, int32_t block);
// Writes 512 bytes of src to EEPROM block (block & 3); bytes sent (1024).
int32_t write_eeprom_block(uint32_t address, const uint8_t* src, int32_t block);

// The cartridge routines that Info and the script natives call through.
struct CartIoTable {
    int32_t (*set_address)(uint32_t address);
    int32_t (*read_block)(uint32_t address, uint8_t* dest, uint32_t length);
    int32_t (*write_words)(const uint32_t* addresses, const uint32_t* values, int32_t count);
    int32_t (*write_block)(uint32_t address, const uint8_t* src, int32_t length);
};

// Empty until init_cartridge has run.
extern CartIoTable cart_io_table;

// A 32-bit word on the cartridge bus, which is big-endian, through
// cart_io_table. The write goes out as two 16-bit words (high half at
// address) in one batch; bytes sent (1024, or 0). The read positions the
// window at address and reads it; false when the read fell short.
int32_t write_bus_word(uint32_t address, uint32_t word);
bool read_bus_word(uint32_t address, uint32_t* word);

// --- System commands (firmware update) ---------------------------------------
// True when the firmware identity (K-DRIVER.DMP at FIRMWARE_ID_OFFSET) was read.
bool read_firmware_id(uint8_t* buffer, uint32_t length);
// SYS_READ_KEY, then the reply; false without reading when the send fails.
bool read_device_key(uint8_t* buffer, uint32_t length);
// SYS_BOOT_MODE: flag 1 starts the bootloader next, anything else the application.
int32_t set_boot_mode(uint8_t flag);
// SYS_BEGIN_UPDATE, sent once before the first erase; true when written.
bool begin_update();
// SYS_ERASE_BANK for the 1 KB bank at address; true when written. The bank is
// erased 100 ms later: the caller waits before the next command.
bool erase_bank(uint32_t address);
// SYS_READ_CHECKSUM; out gets the 2 reply bytes (LE16). Untouched when the send fails.
bool read_bank_checksum(uint32_t address, uint8_t out[2]);
// SYS_WRITE_FLASH in chunks of FLASH_CHUNK_SIZE, all sectors in one write.
bool write_flash(uint32_t address, const uint8_t* data, uint32_t length);
// SYS_REBOOT into the mode last chosen with set_boot_mode; bytes sent.
int32_t reboot_device();
