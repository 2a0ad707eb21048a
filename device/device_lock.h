#pragma once
// One operation on the device at a time, process-wide. The device link keeps
// shared state (the drive record, the bounce buffer, the cartridge routines)
// and the device itself carries out one command stream, so a cartridge
// operation, a firmware update and Info each hold this lock for their whole
// length. No Qt, so every layer above the device link can take it.

#include <cstdint>

// Holds the lock from construction to destruction when owned() is true.
class DeviceLock
{
public:
    enum Mode {
        Try,  // give up at once when another operation holds it
        Wait, // block until it is free
    };

    explicit DeviceLock(Mode mode = Try);
    ~DeviceLock();
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

    // True when this object holds the lock.
    bool owned() const { return owned_; }

    // Once find_device has found the drive: holds it against other processes
    // too (a second window, n64dumper-cli) until this lock ends, since their
    // commands would interleave with ours on the device. false when one of
    // them has it, or when this object does not hold the lock.
    bool claimDrive();

private:
    bool owned_ = false;
    intptr_t driveHandle_ = -1;
    void (*driveUnlock_)(intptr_t) = nullptr;
};

// True when some operation holds the lock right now (a tab asks this to say
// "busy" before it starts anything; the operation itself still takes the lock).
bool device_lock_busy();
