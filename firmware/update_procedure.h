#pragma once
// The firmware update itself, without a thread: UpdateThread runs it for the
// Update tab and the command line alike. It reports only through the sink:
// log lines, progress, and one final result preceded by progress 1 of 1.

#include <QString>

#include <atomic>
#include <functional>

#include "firmware/firmware_package.h"

struct UpdateSink {
    std::function<void(const QString&)> log;
    std::function<void(int ile, int max)> set_progress;
    std::function<void(int err)> error; // 1 success, 0 failure; exactly once, last
    // Blocks the calling thread for ms milliseconds. Every wait of the
    // procedure goes through it, so tests can run the whole update quickly.
    std::function<void(int ms)> sleep;
};

// Device addresses and pauses of the update.
constexpr uint32_t FIRMWARE_APP_BASE = 0x08004000;
constexpr int FIRMWARE_REBOOT_WAIT_MS = 1000;
constexpr int FIRMWARE_ERASE_WAIT_MS = 100;
constexpr int FIRMWARE_BOOTLOADER_TRIES = 10;

// Holds the device for the whole run, restarts included, against other
// operations of this program and against other programs (DeviceSession; refused
// when either holds it). Finds the device, compares its firmware with package and, when it is older
// (or the device is in its bootloader), restarts it into the bootloader and
// writes and verifies every bank. stop, when given and set, ends the run at
// the next wait or between two banks, never inside a bank write.
void firmware_update_run(const FirmwarePackage& package, const UpdateSink& sink,
                         const std::atomic<bool>* stop = nullptr);

// Decimal number at the start of text (leading blanks, optional sign, digits
// up to the first non-digit), 0 when there is none; reads at most length bytes.
long firmware_version_parse(const char* text, size_t length);
