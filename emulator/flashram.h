#pragma once
// The FlashRAM chip of a FlashRAM cartridge: a command register, a data and
// status port whose meaning follows the last command, a 128-byte page
// buffer, and programs and erases that keep the chip busy for a while. The
// 128 KiB array itself belongs to the caller (the device's save memory);
// the chip only changes it when a program or erase completes.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace emu {

constexpr uint32_t FLASHRAM_DATA_PORT = 0x08000000;
constexpr uint32_t FLASHRAM_COMMAND_REGISTER = 0x08010000;
constexpr size_t FLASHRAM_PAGE_SIZE = 128;
constexpr size_t FLASHRAM_PAGES = 1024;
constexpr size_t FLASHRAM_SECTOR_PAGES = 128;

enum class FlashRamChip { Mx29l1100, Mx29l1101, Mn63f81 };

bool flashram_chip_parse(const std::string& text, FlashRamChip& chip);

// Status flags, the low byte of the status word 0x111180ss.
constexpr uint8_t FLASHRAM_PROGRAM_BUSY = 0x01;
constexpr uint8_t FLASHRAM_ERASE_BUSY = 0x02;
constexpr uint8_t FLASHRAM_PROGRAM_DONE = 0x04;
constexpr uint8_t FLASHRAM_ERASE_DONE = 0x08;

struct FlashRamConfig {
    FlashRamChip chip = FlashRamChip::Mx29l1100;
    // Busy times in ms; a negative busy_ms keeps the chip's own (program 1,
    // sector erase 10, chip erase 50), 0 finishes at once.
    int busy_ms = -1;
    bool stuck = false;  // busy for ever from the first program or erase on
};

class FlashRam {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit FlashRam(FlashRamConfig config) : config_(config) {}

    // One byte written on the bus at address. Command words are carried out
    // when their last byte (register + 3) arrives. True when the byte made
    // the chip do something worth a log line (last_event).
    bool write(uint32_t address, uint8_t value, TimePoint now);
    // The byte the data port yields at offset (< 128 KiB) in the current mode.
    uint8_t read(uint32_t offset, const std::vector<uint8_t>& array) const;
    // Completes a program or erase whose busy time has run out, changing
    // array; true when it did.
    bool poll(TimePoint now, std::vector<uint8_t>& array);

    uint8_t status_flags() const { return flags_; }
    bool busy() const { return busy_ != Busy::None; }
    // What the last command did, for the device's log ("program page 3").
    const std::string& last_event() const { return event_; }

private:
    enum class Mode { ReadArray, ReadId, Status, PageBuffer, EraseSetUp };
    enum class Busy { None, Program, EraseSector, EraseChip };
    enum class Selection { None, Sector, Chip };

    void command(uint32_t word, TimePoint now);
    void start(Busy what, int default_ms, TimePoint now);
    std::array<uint8_t, 8> id() const;

    FlashRamConfig config_;
    Mode mode_ = Mode::ReadArray;
    std::array<uint8_t, 4> latch_{};
    std::array<uint8_t, FLASHRAM_PAGE_SIZE> page_buffer_{};
    uint8_t flags_ = 0;
    Selection selection_ = Selection::None;
    uint32_t selected_page_ = 0;  // a page of the sector to erase
    Busy busy_ = Busy::None;
    uint32_t busy_page_ = 0;      // the page being programmed, or of the sector being erased
    std::array<uint8_t, FLASHRAM_PAGE_SIZE> programming_{};
    TimePoint done_at_{};
    std::string event_;
};

}  // namespace emu
