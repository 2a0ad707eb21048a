/*
 * Models the dumper as a state machine behind three files: bytes written to CMD.CMD become
 * checksummed sectors, and the commands in them decide what later reads of DUMP.ROM and
 * K-DRIVER.DMP return. A write passes through write_file, take_stream and carry_out to
 * cart_command or system_command, which move the data window, fill the reply buffer or change save
 * memory and flash. The model starts no thread or timer: a finished restart or FlashRAM operation
 * takes effect when a later call polls the clock. load_save overwrites save memory, so it has to
 * come before the first command.
 */
#include "device_model.h"

#include "checksums.h"
#include "rom_image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace emu {
namespace {

// A sector starts with this marker, then the group in byte 1 and the command in byte 2; arguments
// start at byte 3 or later, and bytes 510-511 hold the checksum.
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

// The EEPROM is read a whole block at a time but written in halves, because one sector has no room
// for 512 data bytes beside its header and checksum.
constexpr size_t EEPROM_BLOCK = 512;
constexpr size_t EEPROM_HALF = 256;

// Command arguments are little-endian, unlike the checksum at the end of the sector: bytes 00 40
// 00 08 give 0x08004000. Each byte is widened to 32 bits first, so that the shift by 24 stays
// unsigned.
uint32_t le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

std::string hex32(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Open bus: the cartridge port returns the low half of the address it was
// given for every 16-bit word, high byte first.
uint8_t open_bus(uint32_t address) {
    // Clearing bit 0 gives both bytes of a word the same value: 0x10001234 returns 0x12 and
    // 0x10001235 returns 0x34.
    const uint32_t half = address & 0xFFFEu;
    return static_cast<uint8_t>((address & 1) ? half : half >> 8);
}

// Firmware images put the release name at the start of bank 0; the rest is
// opaque filler, here a fixed pseudo-random pattern (never a blank bank).
std::vector<uint8_t> make_flash(const std::string& name) {
    std::vector<uint8_t> flash(FLASH_SIZE);
    // The xorshift steps below never turn a nonzero state into zero, so the start value must not
    // be 0, or every byte would be zero. A fixed start gives the same flash contents on each run.
    uint32_t state = 0x2545F491u;
    for (auto& byte : flash) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<uint8_t>(state);
    }
    // The NUL is copied too: flash_runnable and finish_restart read the name back from flash and
    // need to find its end before the filler.
    std::memcpy(flash.data(), name.c_str(), name.size() + 1);
    return flash;
}

}  // namespace

namespace {

// Parsing, naming and sizing all search this one table, so a new save type needs a row here;
// without one its size would be 0 and the model would give it no save memory.
const struct {
    SaveType type;
    const char* name;
    size_t size;
} SAVE_TYPES[] = {
    {SaveType::None, "none", 0},
    {SaveType::Sram, "sram", 32768},
    {SaveType::Eeprom4k, "eeprom4k", 512},
    {SaveType::Eeprom16k, "eeprom16k", 2048},
    {SaveType::FlashRam, "flashram", FLASHRAM_ARRAY_SIZE},
};

}  // namespace

// The match is exact, including case. On failure the caller's type keeps its old value.
bool save_type_parse(const std::string& text, SaveType& type) {
    for (const auto& entry : SAVE_TYPES)
        if (text == entry.name) {
            type = entry.type;
            return true;
        }
    return false;
}

const char* save_type_name(SaveType type) {
    for (const auto& entry : SAVE_TYPES)
        if (entry.type == type)
            return entry.name;
    return "none";
}

size_t save_type_size(SaveType type) {
    for (const auto& entry : SAVE_TYPES)
        if (entry.type == type)
            return entry.size;
    return 0;
}

// The prefix has 12 characters and the length must stay below 20, so one to seven digits are
// accepted. The upper limit leaves room for the NUL within the identity bytes that flash_runnable
// scans.
bool firmware_name_valid(const std::string& name) {
    const size_t prefix = std::strlen(FIRMWARE_PREFIX);
    if (name.size() <= prefix || name.size() >= IDENTITY_SIZE || name.compare(0, prefix, FIRMWARE_PREFIX) != 0)
        return false;
    return std::all_of(name.begin() + prefix, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

DeviceModel::DeviceModel(DeviceConfig config, Clock clock)
    : config_(std::move(config)), clock_(std::move(clock)), flashram_(config_.flashram) {
    // Blank SRAM reads as zeros; EEPROM and FlashRAM come erased (0xFF).
    save_.assign(save_type_size(config_.save_type), config_.save_type == SaveType::Sram ? 0x00 : 0xFF);
    // The flash has to be filled before flash_runnable looks at it. A configured firmware name
    // that is not valid therefore starts the device in the bootloader.
    flash_ = make_flash(config_.firmware);
    // This is the lasting boot choice, not just the present state: a device started in the
    // bootloader returns to it on each restart until SYS_BOOT_MODE says otherwise.
    boot_to_bootloader_ = config_.start_in_bootloader;
    in_bootloader_ = config_.start_in_bootloader || !flash_runnable();
    running_name_ = in_bootloader_ ? config_.bootloader : config_.firmware;
    // Only the displayed name changes; in_bootloader_ still decides which commands work. A 20-byte
    // identity fills its field with no NUL after it.
    if (config_.identity_override)
        running_name_ = config_.identity.substr(0, IDENTITY_SIZE);
}

// Must run before commands change save memory, because the file's bytes replace what is there.
// With no path or no save memory there is nothing to load, and that counts as success.
bool DeviceModel::load_save(std::string& error) {
    if (config_.save_path.empty() || save_.empty())
        return true;
    // Found now rather than at the first save, which would otherwise live
    // only in memory and be lost at exit.
    if (!file_check_writable(config_.save_path, error))
        return false;
    struct stat info;
    if (::stat(config_.save_path.c_str(), &info) != 0)
        return true;  // no file yet: it is created at the first change
    std::vector<uint8_t> data;
    if (!file_read_all(config_.save_path, data, error))
        return false;
    // The first write-back would cut the file to the type's size: a file
    // meant for another save type must not be lost that way.
    if (data.size() != save_.size() && !config_.save_resize) {
        error = "save file " + config_.save_path + " is " + std::to_string(data.size()) + " bytes; " +
                save_type_name(config_.save_type) + " saves are " + std::to_string(save_.size()) +
                " bytes (--save-resize takes it anyway)";
        return false;
    }
    // A shorter file leaves the tail in its blank state: with save_resize, 512 bytes loaded into a
    // 2048-byte EEPROM leave 1536 bytes at 0xFF. save_dirty_ stays clear, so loading alone does
    // not rewrite the file.
    std::copy_n(data.begin(), std::min(data.size(), save_.size()), save_.begin());
    return true;
}

void DeviceModel::log(const std::string& line) const {
    if (log_)
        log_(line);
}

// Restarts end lazily: the new state is set up by the first call that looks at or after
// restart_done_, not at that moment itself.
void DeviceModel::poll_restart() {
    if (restart_pending_ && clock_() >= restart_done_)
        finish_restart();
}

bool DeviceModel::restarting() {
    poll_restart();
    return restart_pending_;
}

bool DeviceModel::in_bootloader() {
    poll_restart();
    return in_bootloader_;
}

// The reference points at the live name, so its text changes when a later restart finishes; copy
// it to compare before and after.
const std::string& DeviceModel::firmware_name() {
    poll_restart();
    return running_name_;
}

// File operations call this first, which also completes a restart that is due. An unplugged device
// reports ENOENT even during a restart, while a restart alone gives EIO, so a caller can tell a
// lasting loss from a passing one.
int DeviceModel::check_available() {
    if (unplugged_)
        return -ENOENT;
    if (restarting())
        return -EIO;
    return 0;
}

// The two readable windows have fixed sizes whatever the ROM or reply holds. CMD.CMD reports the
// furthest end written since its last truncation.
uint64_t DeviceModel::file_size(DeviceFile file) const {
    switch (file) {
    case DeviceFile::Cmd: return cmd_size_;
    case DeviceFile::Dump: return DUMP_FILE_SIZE;
    case DeviceFile::Driver: return DRIVER_FILE_SIZE;
    }
    return 0;
}

// Opening without truncation keeps an unfinished sector, so a batch may continue across two opens.
int DeviceModel::open_file(DeviceFile file, bool truncate) {
    if (int rc = check_available())
        return rc;
    return truncate ? truncate_file(file, 0) : 0;
}

int DeviceModel::truncate_file(DeviceFile file, uint64_t size) {
    if (int rc = check_available())
        return rc;
    if (file == DeviceFile::Cmd) {
        // A truncated CMD.CMD starts a new batch: an unfinished sector is dropped.
        cmd_size_ = size;
        pending_.clear();
    }
    return 0;
}

// Each pass serves one run of bytes from a single source, so a read may cross from the ROM image
// into open bus. Addresses wrap at 32 bits, and ROM addresses past the end of the image read as
// open bus.
void DeviceModel::bus_read(uint32_t address, uint8_t* dest, size_t count) const {
    for (size_t i = 0; i < count;) {
        const uint32_t a = static_cast<uint32_t>(address + i);
        size_t run = 1;
        if (a >= ROM_BUS_BASE && a < ROM_BUS_END && a - ROM_BUS_BASE < config_.rom.size()) {
            const size_t at = a - ROM_BUS_BASE;
            run = std::min(count - i, config_.rom.size() - at);
            std::memcpy(dest + i, config_.rom.data() + at, run);
        } else if (a >= SAVE_BUS_BASE && config_.save_type == SaveType::FlashRam && a - SAVE_BUS_BASE < save_.size()) {
            // run stays 1 here: each byte is asked for separately, since the answer depends on the
            // chip's state and not just on the array.
            dest[i] = flashram_.read(a - SAVE_BUS_BASE, save_);  // the data port follows the chip's mode
        } else if (a >= SAVE_BUS_BASE && config_.save_type == SaveType::Sram && a - SAVE_BUS_BASE < save_.size()) {
            const size_t at = a - SAVE_BUS_BASE;
            run = std::min(count - i, save_.size() - at);
            std::memcpy(dest + i, save_.data() + at, run);
        } else {
            dest[i] = open_bus(a);
        }
        i += run;
    }
}

// The stream of DUMP.ROM bytes is cut into stretches of bit_flips bytes;
// each stretch has one flipped bit, at a place drawn from the seed and the
// stretch's number. served is the stream position of dest[0].
void DeviceModel::flip_bits(uint8_t* dest, size_t count, uint64_t served) const {
    const uint64_t every = config_.bit_flips;
    if (every == 0 || count == 0)
        return;
    // With 1000-byte stretches, a read of 1000 bytes at stream position 2500 visits stretches 2
    // and 3. Their flips land only if they fall within 2500-3499, so the damage to the stream does
    // not depend on how reads are cut up.
    for (uint64_t stretch = served / every; stretch * every < served + count; ++stretch) {
        // splitmix64 of (seed, stretch): spread enough that neighbouring
        // stretches and seeds give unrelated places.
        uint64_t z = config_.bit_flip_seed * 0x9E3779B97F4A7C15ull + stretch;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The low three bits of z choose the bit and the remaining ones the byte, so the two
        // choices use separate parts of the hash.
        const uint64_t at = stretch * every + (z >> 3) % every;
        if (at >= served && at < served + count)
            dest[at - served] ^= static_cast<uint8_t>(1u << (z & 7));
    }
}

// Builds the requested range on the spot: zeros first, then whatever part of the reply, identity
// and ident block overlaps it. The caller keeps offset + count within the file size.
void DeviceModel::read_driver(uint64_t offset, uint8_t* dest, size_t count) const {
    std::memset(dest, 0, count);
    auto overlay = [&](uint64_t region, const uint8_t* data, size_t size) {
        // Copies only the intersection of the read and the region. A read of 32 bytes at 0x1FF0
        // meets the identity at 0x2000, so its first 16 bytes go to dest + 16.
        const uint64_t from = std::max(offset, region), to = std::min(offset + count, region + size);
        if (from < to)
            std::memcpy(dest + (from - offset), data + (from - region), to - from);
    };
    overlay(0, reply_.data(), reply_.size());

    std::array<uint8_t, IDENTITY_SIZE> identity{};
    // The zeroed array pads a short name with NULs, so no rest of a longer earlier name shows
    // through.
    std::copy_n(running_name_.begin(), std::min(running_name_.size(), IDENTITY_SIZE), identity.begin());
    overlay(IDENTITY_OFFSET, identity.data(), identity.size());

    std::array<uint8_t, IDENT_BLOCK_SIZE> ident{};
    std::copy_n(running_name_.begin(), std::min<size_t>(running_name_.size(), 16), ident.begin());
    static const char device_text[] = "EMULATED DEVICE";  // with its NUL, bytes 16-31
    std::memcpy(ident.data() + 16, device_text, sizeof device_text);
    overlay(IDENT_BLOCK_OFFSET, ident.data(), ident.size());
}

long DeviceModel::read_file(DeviceFile file, uint64_t offset, uint8_t* dest, size_t count) {
    if (int rc = check_available())
        return rc;
    // Polled before any byte is served, so that a program or erase whose busy time has passed is
    // visible to this read.
    flashram_poll();
    const uint64_t size = file_size(file);
    if (offset >= size)
        return 0;
    size_t n = static_cast<size_t>(std::min<uint64_t>(count, size - offset));

    switch (file) {
    case DeviceFile::Cmd:
        std::memset(dest, 0, n);
        break;
    case DeviceFile::Driver:
        read_driver(offset, dest, n);
        break;
    case DeviceFile::Dump: {
        if (config_.unplug_after_bytes == 0) {
            unplug("at the first read");
            return -ENOENT;
        }
        // Gives the bytes left before a fault: unlimited when it is off, and 0 rather than a
        // wrapped huge number once the count has been reached.
        const auto limit = [this](int64_t fault) {
            return fault < 0 ? UINT64_MAX : static_cast<uint64_t>(fault) - std::min<uint64_t>(fault, dump_bytes_served_);
        };
        const uint64_t allowed = std::min(limit(config_.fail_reads_after), limit(config_.unplug_after_bytes));
        if (allowed == 0)
            return -EIO;
        // A read that crosses the limit is cut short and the next one fails. With fail_reads_after
        // 1000 and 600 bytes served, a request for 512 returns 400, then the following read gives
        // EIO.
        n = static_cast<size_t>(std::min<uint64_t>(n, allowed));
        // The window walks: a read from offset 0 first moves the base past
        // everything served since the last positioning.
        if (offset == 0) {
            // After a pass of 0x100000 bytes from 0x10000000, the next read at offset 0 starts at
            // 0x10100000. Right after positioning the extent is 0, so the first read stays at the
            // address that was set.
            window_base_ = static_cast<uint32_t>(window_base_ + window_extent_);
            window_extent_ = 0;
        }
        // Taking the maximum keeps the extent right when reads arrive out of order or repeat an
        // offset above 0.
        window_extent_ = std::max(window_extent_, offset + n);
        bus_read(static_cast<uint32_t>(window_base_ + offset), dest, n);
        // flip_bits needs the stream position of the first byte, so the counter may advance only
        // after this call.
        flip_bits(dest, n, dump_bytes_served_);
        dump_bytes_served_ += n;
        // The bytes that reach the limit are still delivered; the calls after this one find the
        // device gone.
        if (config_.unplug_after_bytes >= 0 && dump_bytes_served_ >= static_cast<uint64_t>(config_.unplug_after_bytes))
            unplug("after " + std::to_string(dump_bytes_served_) + " bytes");
        break;
    }
    }
    return static_cast<long>(n);
}

long DeviceModel::write_file(DeviceFile file, uint64_t offset, const uint8_t* src, size_t count) {
    if (int rc = check_available())
        return rc;
    if (file != DeviceFile::Cmd)
        return static_cast<long>(count);  // DUMP.ROM and K-DRIVER.DMP ignore writes
    cmd_size_ = std::max(cmd_size_, offset + count);
    flashram_poll();
    // Remembered to tell a batch that was partly carried out from one that did nothing. If the
    // third of five commands unplugs the device, the full count is still returned; if the first is
    // refused by the unplug fault, the result is ENOENT.
    const uint64_t before = commands_;
    take_stream(offset, src, count);
    // Flushed once per write, so several save commands in one batch lead to a single rewrite of
    // the file.
    flush_save();
    if (unplugged_ && commands_ == before)
        return -ENOENT;  // gone before any of it was carried out
    return static_cast<long>(count);
}

// CMD.CMD is a stream of sectors whose boundaries follow the file offset; a
// batch may come in several writes, and a sector split between two writes is
// kept until it is whole. Bytes that do not continue the pending sector (a
// jump in offset) are dropped up to the next sector boundary.
void DeviceModel::take_stream(uint64_t offset, const uint8_t* src, size_t count) {
    size_t i = 0;
    while (i < count) {
        if (unplugged_ || restart_pending_)
            return;  // the rest of the batch never reaches a device that is gone
        const uint64_t pos = offset + i;
        const size_t in_sector = static_cast<size_t>(pos % SECTOR_SIZE);
        if (in_sector == 0)
            pending_.clear();
        // Takes at most up to the next boundary. A 700-byte write at offset 0 carries out one
        // sector and keeps 188 bytes; a write at 700 then needs 324 more, while a write at 800
        // does not fit and is skipped up to 1024.
        const size_t take = std::min(count - i, SECTOR_SIZE - in_sector);
        if (pending_.size() == in_sector) {
            pending_.insert(pending_.end(), src + i, src + i + take);
            if (pending_.size() == SECTOR_SIZE) {
                carry_out(pending_.data());
                pending_.clear();
            }
        }
        i += take;
    }
}

// Expects a whole 512-byte sector. A bad marker or checksum has no effect beyond the bad-sector
// count and a log line, so it does not move the device closer to unplug_after_commands.
void DeviceModel::carry_out(const uint8_t* sector) {
    if (config_.unplug_after_commands == 0) {
        unplug("at the first command");
        return;
    }
    // The checksum is stored high byte first and covers the 510 bytes before it.
    const uint16_t stored = static_cast<uint16_t>(sector[510] << 8 | sector[511]);
    if (sector[0] != SECTOR_MARKER || crc16_xmodem(sector, 510) != stored) {
        ++bad_sectors_;
        log("bad sector ignored (marker or CRC)");
        return;
    }
    // Counts each sector that passes the check, including those whose command is then unknown or
    // refused.
    ++commands_;
    if (sector[1] == GROUP_CART)
        cart_command(sector);
    else if (sector[1] == GROUP_SYSTEM)
        system_command(sector);
    else
        log("unknown command group " + std::to_string(sector[1]) + " ignored");

    if (config_.unplug_after_commands >= 0 && commands_ >= static_cast<uint64_t>(config_.unplug_after_commands))
        unplug("after " + std::to_string(commands_) + " commands");
}

void DeviceModel::cart_command(const uint8_t* sector) {
    switch (sector[2]) {
    case CART_INIT:
        window_base_ = ROM_BUS_BASE;
        window_extent_ = 0;
        reply_.fill(0);
        log("CART_INIT");
        break;
    case CART_SET_ADDRESS:
        // Resetting the extent along with the base makes the next read at offset 0 begin exactly
        // here instead of walking on.
        window_base_ = le32(sector + 3);
        window_extent_ = 0;
        log("CART_SET_ADDRESS " + hex32(window_base_));
        break;
    case CART_WRITE: {
        const uint32_t address = le32(sector + 3);
        const uint16_t length = le16(sector + 7);
        if (length > CART_WRITE_MAX) {
            // The data would run into the checksum: such a sector is refused.
            ++bad_sectors_;
            log("CART_WRITE " + hex32(address) + " length " + std::to_string(length) + " refused");
            break;
        }
        log("CART_WRITE " + hex32(address) + " length " + std::to_string(length));
        if (config_.save_type == SaveType::FlashRam) {
            // The chip takes its input one byte at a time and in address order, with the clock
            // passed along so that it can time its busy periods.
            for (size_t k = 0; k < length; ++k)
                if (flashram_.write(static_cast<uint32_t>(address + k), sector[9 + k], clock_()))
                    log("FlashRAM " + flashram_.last_event());
            flashram_poll();  // a busy time of 0 is over at once
            break;
        }
        if (config_.save_type != SaveType::Sram)
            break;
        for (size_t k = 0; k < length; ++k) {
            const uint32_t a = static_cast<uint32_t>(address + k);
            // Tested per byte, so a write across the end of SRAM is applied in part: two bytes at
            // 0x08007FFF store the first and drop the second.
            if (a >= SAVE_BUS_BASE && a - SAVE_BUS_BASE < save_.size()) {
                save_[a - SAVE_BUS_BASE] = sector[9 + k];
                save_dirty_ = true;
            }
        }
        break;
    }
    case CART_EEPROM_READ: {
        const bool eeprom = config_.save_type == SaveType::Eeprom4k || config_.save_type == SaveType::Eeprom16k;
        // Two bits select one of four blocks, which covers 2048 bytes. A 512-byte EEPROM has only
        // block 0, and the others read as 0xFF.
        const size_t base = (sector[8] & 3) * EEPROM_BLOCK;
        reply_.fill(0);
        for (size_t k = 0; k < EEPROM_BLOCK; ++k)
            reply_[k] = eeprom && base + k < save_.size() ? save_[base + k] : 0xFF;
        log("CART_EEPROM_READ block " + std::to_string(sector[8] & 3));
        break;
    }
    case CART_EEPROM_WRITE: {
        // Refused before the offset is computed, since a larger half would reach into the
        // following blocks.
        const uint8_t half = sector[5];
        if (half > 1) {
            ++bad_sectors_;
            log("CART_EEPROM_WRITE half " + std::to_string(half) + " refused");
            break;
        }
        const bool eeprom = config_.save_type == SaveType::Eeprom4k || config_.save_type == SaveType::Eeprom16k;
        // Block 2, half 1 starts at 2 * 512 + 256 = 1280.
        const size_t base = (sector[8] & 3) * EEPROM_BLOCK + half * EEPROM_HALF;
        for (size_t k = 0; k < EEPROM_HALF; ++k) {
            if (eeprom && base + k < save_.size()) {
                save_[base + k] = sector[12 + k];
                save_dirty_ = true;
            }
        }
        log("CART_EEPROM_WRITE block " + std::to_string(sector[8] & 3) + " half " + std::to_string(half));
        break;
    }
    default:
        log("unknown cartridge command " + std::to_string(sector[2]) + " ignored");
        break;
    }
}

// The lower bound is tested first because the unsigned subtraction would wrap. Any address within
// a bank selects it: 0x08004C00 lies 0xC00 into the flash, which is bank 3. Callers must check for
// -1 before using the result as an index.
int DeviceModel::bank_of(uint32_t address) const {
    if (address < FLASH_BASE || address - FLASH_BASE >= FLASH_SIZE)
        return -1;
    return static_cast<int>((address - FLASH_BASE) / FLASH_BANK_SIZE);
}

void DeviceModel::system_command(const uint8_t* sector) {
    const uint32_t address = le32(sector + 3);
    switch (sector[2]) {
    case SYS_READ_KEY:
        reply_.fill(0);
        std::copy(config_.key.begin(), config_.key.end(), reply_.begin());
        log("SYS_READ_KEY");
        break;
    case SYS_BOOT_MODE:
        // Takes effect at the next restart; the running program stays as it is. Any value other
        // than 1 selects the application.
        boot_to_bootloader_ = sector[4] == 1;
        log(std::string("SYS_BOOT_MODE ") + (boot_to_bootloader_ ? "bootloader" : "application"));
        break;
    case SYS_REBOOT:
        log("SYS_REBOOT");
        restart();
        break;
    case SYS_READ_CHECKSUM: {
        const int bank = bank_of(address);
        reply_.fill(0);  // no bank, no checksum: never the previous reply
        if (bank < 0) {
            log("SYS_READ_CHECKSUM " + hex32(address) + " outside the flash, ignored");
            break;
        }
        uint16_t sum = crc16_xmodem(flash_.data() + bank * FLASH_BANK_SIZE, FLASH_BANK_SIZE);
        // The counter advances only when the bad bank is read under a limit. With bad_bank_reads
        // at 2, the first two reads are inverted and the third is true.
        if (bank == config_.bad_bank && (config_.bad_bank_reads < 0 || bad_bank_reads_++ < config_.bad_bank_reads))
            sum = static_cast<uint16_t>(~sum);  // fault: never the expected value
        reply_.fill(0);
        // The reply holds the sum low byte first, the reverse of the order used in command
        // sectors.
        reply_[0] = static_cast<uint8_t>(sum);
        reply_[1] = static_cast<uint8_t>(sum >> 8);
        log("SYS_READ_CHECKSUM bank " + std::to_string(bank));
        break;
    }
    case SYS_BEGIN_UPDATE:
    case SYS_ERASE_BANK:
    case SYS_WRITE_FLASH:
        // Erasing and writing need both the bootloader and an earlier SYS_BEGIN_UPDATE.
        // finish_restart clears update_armed_, so each restart calls for a new begin.
        if (!in_bootloader_) {
            log("update command " + std::to_string(sector[2]) + " ignored by the application");
            break;
        }
        if (sector[2] == SYS_BEGIN_UPDATE) {
            update_armed_ = true;
            log("SYS_BEGIN_UPDATE");
            break;
        }
        if (!update_armed_) {
            log("update command " + std::to_string(sector[2]) + " ignored: no update begun");
            break;
        }
        if (sector[2] == SYS_ERASE_BANK) {
            const int bank = bank_of(address);
            if (bank >= 0)
                std::fill_n(flash_.begin() + bank * FLASH_BANK_SIZE, FLASH_BANK_SIZE, 0xFF);
            log("SYS_ERASE_BANK " + hex32(address));
        } else {
            const uint16_t length = le16(sector + 7);
            // At 472 bytes the data, which starts at byte 12, ends at byte 483 and stays clear of
            // the checksum.
            if (length < 1 || length > FLASH_CHUNK_MAX) {
                ++bad_sectors_;
                log("SYS_WRITE_FLASH length " + std::to_string(length) + " refused");
                break;
            }
            // The image arrives XORed with the device key; flash cells can
            // only go from 1 to 0, so programming ANDs into what is there.
            for (size_t k = 0; k < length; ++k) {
                // Widened to 64 bits so that an address near the top of the range cannot wrap
                // round into the flash.
                const uint64_t at = uint64_t{address} + k;
                if (at < FLASH_BASE || at - FLASH_BASE >= FLASH_SIZE)
                    continue;
                const size_t i = static_cast<size_t>(at - FLASH_BASE);
                // The key byte follows the position in flash, not in the chunk: a chunk at flash
                // offset 3 starts with key[3]. Without an erase the old bits remain: 0x42
                // programmed over 0x41 leaves 0x40.
                flash_[i] &= static_cast<uint8_t>(sector[12 + k] ^ config_.key[i % 8]);
            }
            log("SYS_WRITE_FLASH " + hex32(address) + " length " + std::to_string(length));
        }
        break;
    default:
        log("unknown system command " + std::to_string(sector[2]) + " ignored");
        break;
    }
}

// Nothing in this class clears the flag, so the device stays gone for the life of the object.
void DeviceModel::unplug(const std::string& why) {
    log("unplugged " + why);
    unplugged_ = true;
}

// Only starts the restart. Window, reply and running name keep their values until finish_restart,
// but file operations fail meanwhile. Even with a delay of 0 the rest of the current batch is
// dropped, because take_stream tests restart_pending_ without polling.
void DeviceModel::restart() {
    restart_pending_ = true;
    restart_done_ = clock_() + std::chrono::milliseconds(config_.reboot_delay_ms);
    pending_.clear();
}

// Decides whether the application can start: a valid release name, and no bank that is entirely
// 0xFF. A bank erased but not yet rewritten therefore sends the next restart to the bootloader.
bool DeviceModel::flash_runnable() const {
    std::string name;
    // If no NUL turns up, the name reaches 20 characters and firmware_name_valid rejects it.
    // finish_restart relies on this when it reads the flash as a C string.
    for (size_t i = 0; i < IDENTITY_SIZE && flash_[i] != 0; ++i)
        name.push_back(static_cast<char>(flash_[i]));
    if (!firmware_name_valid(name))
        return false;
    for (int bank = 0; bank < FLASH_BANKS; ++bank) {
        const auto first = flash_.begin() + bank * FLASH_BANK_SIZE;
        if (std::all_of(first, first + FLASH_BANK_SIZE, [](uint8_t b) { return b == 0xFF; }))
            return false;
    }
    return true;
}

void DeviceModel::finish_restart() {
    restart_pending_ = false;
    update_armed_ = false;
    window_base_ = ROM_BUS_BASE;
    window_extent_ = 0;
    reply_.fill(0);
    // never_bootloader overrides only the request; flash that cannot run still ends in the
    // bootloader. The request itself is not cleared, so it holds for later restarts too.
    const bool want_bootloader = boot_to_bootloader_ && !config_.never_bootloader;
    in_bootloader_ = want_bootloader || !flash_runnable();
    if (in_bootloader_)
        running_name_ = config_.bootloader;
    else
        running_name_ = reinterpret_cast<const char*>(flash_.data());  // NUL checked by flash_runnable
    log("restarted into " + running_name_);
}

// A program or erase changes the array once its busy time is over; the
// file follows at once, as after any other change.
void DeviceModel::flashram_poll() {
    if (config_.save_type != SaveType::FlashRam)
        return;
    if (flashram_.poll(clock_(), save_)) {
        save_dirty_ = true;
        log("FlashRAM " + flashram_.last_event());
        flush_save();
    }
}

void DeviceModel::flush_save() {
    if (!save_dirty_ || config_.save_path.empty())
        return;
    std::string error;
    // After a failure the change stays marked as unsaved, so the next flush tries again with the
    // contents of that time.
    if (file_write_atomic(config_.save_path, save_, error))
        save_dirty_ = false;
    else if (warn_)
        warn_("save file not written, the change lives only in memory: " + error);
}

}  // namespace emu
