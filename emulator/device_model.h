#pragma once
// The emulated dumper device with no file system attached: cartridge, save
// memory, data window, reply window, command intake and firmware state.
// The FUSE layer maps file operations onto it one at a time; tests drive it
// directly. Every file operation returns a byte count or a negative errno.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flashram.h"

namespace emu {

enum class SaveType { None, Sram, Eeprom4k, Eeprom16k, FlashRam };

bool save_type_parse(const std::string& text, SaveType& type);
size_t save_type_size(SaveType type);
const char* save_type_name(SaveType type);

enum class DeviceFile { Cmd, Dump, Driver };

constexpr size_t SECTOR_SIZE = 512;
constexpr uint64_t DUMP_FILE_SIZE = 0xC00000;
constexpr uint64_t DRIVER_FILE_SIZE = 0x10000;
constexpr size_t REPLY_SIZE = 1024;
constexpr uint64_t IDENTITY_OFFSET = 0x2000;
constexpr size_t IDENTITY_SIZE = 20;
constexpr uint64_t IDENT_BLOCK_OFFSET = 0x8000;
constexpr size_t IDENT_BLOCK_SIZE = 1024;

constexpr uint32_t ROM_BUS_BASE = 0x10000000;
constexpr uint32_t ROM_BUS_END = 0x1FC00000;  // exclusive
constexpr uint32_t SAVE_BUS_BASE = 0x08000000;
constexpr size_t FLASHRAM_ARRAY_SIZE = 131072;

constexpr int FLASH_BANKS = 18;
constexpr size_t FLASH_BANK_SIZE = 1024;
constexpr uint32_t FLASH_BASE = 0x08004000;
constexpr size_t FLASH_SIZE = FLASH_BANKS * FLASH_BANK_SIZE;
constexpr size_t FLASH_CHUNK_MAX = 472;
constexpr size_t CART_WRITE_MAX = 256;

constexpr const char* FIRMWARE_PREFIX = "N64_PCB03_FW";
constexpr const char* DEFAULT_FIRMWARE = "N64_PCB03_FW300";

struct DeviceConfig {
    std::vector<uint8_t> rom;               // big-endian image
    SaveType save_type = SaveType::None;
    std::string save_path;                  // empty: save memory lives only in RAM
    bool save_resize = false;               // take a save file of another size (cut or padded)
    std::string firmware = DEFAULT_FIRMWARE; // release flashed at start
    bool start_in_bootloader = false;
    std::string bootloader = "BOOT_N64X3";
    // Presented as the firmware identity (and label) as it stands, whatever
    // runs, until the first restart: any family, empty, an unknown bootloader.
    bool identity_override = false;
    std::string identity;
    std::array<uint8_t, 8> key{{0xA5, 0x3C, 0x96, 0x0F, 0x5A, 0xC3, 0x69, 0xF0}};
    int reboot_delay_ms = 1500;
    FlashRamConfig flashram;                // chip, busy times, stuck fault
    // Faults; a negative count means off, 0 means at once.
    int64_t fail_reads_after = -1;     // DUMP.ROM bytes served before reads fail
    int64_t unplug_after_bytes = -1;   // DUMP.ROM bytes served before the drive vanishes
    int64_t unplug_after_commands = -1; // commands carried out before the drive vanishes
    int bad_bank = -1;                 // bank whose checksum never matches
    int64_t bad_bank_reads = -1;       // ... only for its first N checksum reads (a flaky bank)
    bool never_bootloader = false;
    // One bit of every bit_flips bytes that DUMP.ROM serves reads flipped
    // (0: off), placed by bit_flip_seed and by where the byte falls in the
    // whole stream served, so that two reads of the same ROM differ.
    uint64_t bit_flips = 0;
    uint64_t bit_flip_seed = 1;
};

// True when `name` is a firmware release name the device can run:
// "N64_PCB03_FW", decimal digits, and room for the NUL in 20 bytes.
bool firmware_name_valid(const std::string& name);

class DeviceModel {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Logger = std::function<void(const std::string&)>;

    explicit DeviceModel(DeviceConfig config, Clock clock = &std::chrono::steady_clock::now);

    // Loads the save file when it exists and checks that it can be written
    // back; false with `error` when it cannot be read, is not the save type's
    // size (unless save_resize), or cannot be written.
    bool load_save(std::string& error);
    // Every command carried out, for -v.
    void set_logger(Logger logger) { log_ = std::move(logger); }
    // Faults that lose data (a save that did not reach its file): always shown.
    void set_warning_logger(Logger logger) { warn_ = std::move(logger); }

    // File operations.
    bool present() const { return !unplugged_; }
    uint64_t file_size(DeviceFile file) const;
    int open_file(DeviceFile file, bool truncate);
    int truncate_file(DeviceFile file, uint64_t size);
    long read_file(DeviceFile file, uint64_t offset, uint8_t* dest, size_t count);
    long write_file(DeviceFile file, uint64_t offset, const uint8_t* src, size_t count);

    // State, for tests and logs.
    // These three first finish a restart whose delay has run out.
    bool restarting();
    bool in_bootloader();
    const std::string& firmware_name();
    uint32_t window_base() const { return window_base_; }
    uint64_t commands_carried_out() const { return commands_; }
    uint64_t bad_sectors() const { return bad_sectors_; }
    const std::vector<uint8_t>& save_memory() const { return save_; }
    const std::vector<uint8_t>& flash() const { return flash_; }
    // Cartridge bus as the data window sees it.
    void bus_read(uint32_t address, uint8_t* dest, size_t count) const;
    const FlashRam& flashram() const { return flashram_; }

private:
    void poll_restart();
    int check_available();
    void take_stream(uint64_t offset, const uint8_t* src, size_t count);
    void carry_out(const uint8_t* sector);
    void cart_command(const uint8_t* sector);
    void system_command(const uint8_t* sector);
    void unplug(const std::string& why);
    void restart();
    void finish_restart();
    bool flash_runnable() const;
    void flush_save();
    void flashram_poll();
    void read_driver(uint64_t offset, uint8_t* dest, size_t count) const;
    void flip_bits(uint8_t* dest, size_t count, uint64_t served) const;
    void log(const std::string& line) const;
    int bank_of(uint32_t address) const;

    DeviceConfig config_;
    Clock clock_;
    Logger log_;
    Logger warn_;

    std::vector<uint8_t> save_;
    bool save_dirty_ = false;
    FlashRam flashram_;

    uint32_t window_base_ = ROM_BUS_BASE;
    uint64_t window_extent_ = 0;
    std::array<uint8_t, REPLY_SIZE> reply_{};

    uint64_t cmd_size_ = 0;
    std::vector<uint8_t> pending_;  // start of an incomplete sector
    uint64_t commands_ = 0;
    uint64_t bad_sectors_ = 0;
    uint64_t dump_bytes_served_ = 0;
    int64_t bad_bank_reads_ = 0;
    bool unplugged_ = false;

    std::vector<uint8_t> flash_;
    bool in_bootloader_ = false;
    bool boot_to_bootloader_ = false;
    bool update_armed_ = false;
    std::string running_name_;
    bool restart_pending_ = false;
    std::chrono::steady_clock::time_point restart_done_{};
};

}  // namespace emu
