/*
 * Emulates a flash chip as a state machine: bytes written on the bus build command words, the last
 * accepted command sets the mode, and the mode decides what later reads return and what data-port
 * writes do. Programs and erases run in two stages: the command only records the work and its end
 * time, and poll() later applies it to the caller's array. Neither write() nor read() checks
 * whether that time has passed, so the chip stays busy until poll() is called with a late enough
 * time.
 */
#include "flashram.h"

#include <algorithm>
#include <cstdio>

namespace emu {
namespace {

constexpr uint8_t CMD_READ_ARRAY = 0xF0;
constexpr uint8_t CMD_READ_ID = 0xE1;
constexpr uint8_t CMD_STATUS = 0xD2;
constexpr uint8_t CMD_PAGE_BUFFER = 0xB4;
constexpr uint8_t CMD_PROGRAM = 0xA5;
constexpr uint8_t CMD_ERASE_SECTOR = 0x4B;
constexpr uint8_t CMD_ERASE_CHIP = 0x3C;
constexpr uint8_t CMD_ERASE_EXECUTE = 0x78;

// Used only when busy_ms is negative; otherwise that one setting replaces all three.
constexpr int PROGRAM_MS = 1;
constexpr int SECTOR_ERASE_MS = 10;
constexpr int CHIP_ERASE_MS = 50;

const struct {
    FlashRamChip chip;
    const char* name;
    std::array<uint8_t, 4> code;
} CHIPS[] = {
    {FlashRamChip::Mx29l1100, "mx29l1100", {{0x00, 0xC2, 0x00, 0x1E}}},
    {FlashRamChip::Mx29l1101, "mx29l1101", {{0x00, 0xC2, 0x00, 0x1D}}},
    {FlashRamChip::Mn63f81, "mn63f81", {{0x00, 0x32, 0x00, 0xF1}}},
};

std::string hex_word(uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", word);
    return text;
}

}  // namespace

// The match is exact and case-sensitive; on failure chip keeps its old value.
bool flashram_chip_parse(const std::string& text, FlashRamChip& chip) {
    for (const auto& entry : CHIPS)
        if (text == entry.name) {
            chip = entry.chip;
            return true;
        }
    return false;
}

// The first four bytes are the same for every chip; the last four come from CHIPS.
std::array<uint8_t, 8> FlashRam::id() const {
    std::array<uint8_t, 8> id{{0x11, 0x11, 0x80, 0x01}};
    for (const auto& entry : CHIPS)
        if (entry.chip == config_.chip)
            std::copy(entry.code.begin(), entry.code.end(), id.begin() + 4);
    return id;
}

bool FlashRam::write(uint32_t address, uint8_t value, TimePoint now) {
    if (address >= FLASHRAM_COMMAND_REGISTER && address < FLASHRAM_COMMAND_REGISTER + 4) {
        const uint32_t at = address - FLASHRAM_COMMAND_REGISTER;
        latch_[at] = value;
        if (at != 3)
            return false;
        // Bytes A5 00 00 03 make 0xA5000003, program page 3. The casts matter: 0xA5 << 24 does not
        // fit a signed int.
        command(uint32_t{latch_[0]} << 24 | uint32_t{latch_[1]} << 16 | uint32_t{latch_[2]} << 8 | latch_[3], now);
        return true;
    }
    if (address < FLASHRAM_DATA_PORT || address >= FLASHRAM_DATA_PORT + FLASHRAM_PAGE_SIZE)
        return false;
    const uint32_t at = address - FLASHRAM_DATA_PORT;
    if (mode_ == Mode::PageBuffer) {
        page_buffer_[at] = value;
        return false;
    }
    if (mode_ != Mode::Status || at >= 4)
        return false;
    // A busy flag is the chip's state, not a latched event: only the done
    // flags can be cleared.
    flags_ &= FLASHRAM_PROGRAM_BUSY | FLASHRAM_ERASE_BUSY;
    event_ = "status cleared";
    // Any of the four bytes clears the flags, but only the first reports it, so a whole word gives
    // one log line.
    return at == 0;
}

void FlashRam::command(uint32_t word, TimePoint now) {
    const uint8_t code = static_cast<uint8_t>(word >> 24);
    const uint32_t page = word & 0xFFFF;
    event_ = "command " + hex_word(word);
    // Status stays available so that the host can watch the flags while work is running. Other
    // commands are dropped, not queued.
    if (busy() && code != CMD_STATUS) {
        event_ += " ignored: busy";
        return;
    }
    switch (code) {
    case CMD_READ_ARRAY: mode_ = Mode::ReadArray; break;
    case CMD_READ_ID: mode_ = Mode::ReadId; break;
    case CMD_STATUS: mode_ = Mode::Status; break;
    case CMD_PAGE_BUFFER:
        mode_ = Mode::PageBuffer;
        // Programming ANDs, so bytes the host leaves at 0xFF do not change the array.
        page_buffer_.fill(0xFF);
        break;
    case CMD_PROGRAM:
        if (page >= FLASHRAM_PAGES) {
            event_ += " ignored: no such page";
            return;
        }
        mode_ = Mode::Status;
        busy_page_ = page;
        // The buffer keeps its contents, so another program command without a new page-buffer
        // command writes the same data again.
        programming_ = page_buffer_;
        start(Busy::Program, PROGRAM_MS, now);
        break;
    case CMD_ERASE_SECTOR:
        if (page >= FLASHRAM_PAGES) {
            event_ += " ignored: no such page";
            return;
        }
        mode_ = Mode::EraseSetUp;
        selection_ = Selection::Sector;
        selected_page_ = page;
        break;
    case CMD_ERASE_CHIP:
        mode_ = Mode::EraseSetUp;
        selection_ = Selection::Chip;
        break;
    case CMD_ERASE_EXECUTE:
        mode_ = Mode::Status;
        if (selection_ == Selection::Sector) {
            busy_page_ = selected_page_;
            start(Busy::EraseSector, SECTOR_ERASE_MS, now);
        } else if (selection_ == Selection::Chip) {
            start(Busy::EraseChip, CHIP_ERASE_MS, now);
        } else {
            event_ += ": nothing selected";
        }
        // A selection serves one execute; a second finds nothing selected. Other commands in
        // between do not cancel it.
        selection_ = Selection::None;
        break;
    default:
        event_ += " ignored";
        break;
    }
}

// Done flags from earlier work stay set here. With busy_ms 0 the work still waits for the next
// poll().
void FlashRam::start(Busy what, int default_ms, TimePoint now) {
    busy_ = what;
    flags_ |= what == Busy::Program ? FLASHRAM_PROGRAM_BUSY : FLASHRAM_ERASE_BUSY;
    done_at_ = now + std::chrono::milliseconds(config_.busy_ms >= 0 ? config_.busy_ms : default_ms);
}

bool FlashRam::poll(TimePoint now, std::vector<uint8_t>& array) {
    if (!busy() || config_.stuck || now < done_at_)
        return false;
    size_t from = 0, count = array.size();
    if (busy_ == Busy::Program) {
        // Flash bits only go from 1 to 0: programming ANDs into what is there.
        from = busy_page_ * FLASHRAM_PAGE_SIZE;
        for (size_t k = 0; k < FLASHRAM_PAGE_SIZE && from + k < array.size(); ++k)
            array[from + k] &= programming_[k];
        flags_ = static_cast<uint8_t>((flags_ & ~FLASHRAM_PROGRAM_BUSY) | FLASHRAM_PROGRAM_DONE);
        event_ = "programmed page " + std::to_string(busy_page_);
    } else {
        if (busy_ == Busy::EraseSector) {
            // The division rounds down to the sector's first page: page 200 is in sector 1, so
            // bytes 16384 to 32767 are erased.
            from = busy_page_ / FLASHRAM_SECTOR_PAGES * FLASHRAM_SECTOR_PAGES * FLASHRAM_PAGE_SIZE;
            count = FLASHRAM_SECTOR_PAGES * FLASHRAM_PAGE_SIZE;
        }
        // Clamping keeps the fill inside an array smaller than the chip.
        from = std::min(from, array.size());
        std::fill_n(array.begin() + from, std::min(count, array.size() - from), 0xFF);
        flags_ = static_cast<uint8_t>((flags_ & ~FLASHRAM_ERASE_BUSY) | FLASHRAM_ERASE_DONE);
        event_ = busy_ == Busy::EraseSector ? "erased sector " + std::to_string(busy_page_ / FLASHRAM_SECTOR_PAGES)
                                            : "erased the chip";
    }
    // Reset last, because the branches and event text above still read busy_.
    busy_ = Busy::None;
    return true;
}

uint8_t FlashRam::read(uint32_t offset, const std::vector<uint8_t>& array) const {
    switch (mode_) {
    case Mode::ReadArray:
        // Past the array's end, reads look like erased flash.
        return offset < array.size() ? array[offset] : 0xFF;
    case Mode::ReadId:
        // The eight ID bytes repeat, so offsets 7 and 15 give the same byte.
        return id()[offset % 8];
    default: {
        // Status, and what the chip answers while it waits for page data or
        // an erase: the status word 0x111180ss, repeated.
        const uint8_t word[4] = {0x11, 0x11, 0x80, flags_};
        return word[offset % 4];
    }
    }
}

}  // namespace emu
