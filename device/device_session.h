#pragma once
// The start of every operation on the device: the process-wide lock, the
// drive, and the device held against other programs, in that order and for
// the whole operation. Cartridge operations, Info and the firmware update
// each hold one; the caller turns a refusal into its own words.

#include <cstdint>
#include <memory>

#include "device_lock.h"

enum class SessionRefusal {
    None,          // started: the device is this operation's until the session ends
    BusyHere,      // another operation of this program holds the device link
    NoDevice,      // no drive of the device was found
    BusyElsewhere, // another program holds the device (or, found or not, an update
                   // in another program has it while it restarts)
};

enum class SessionScope {
    // Also holds the drive's K-DRIVER.DMP, as earlier clients do, against
    // programs that know only that lock.
    Operation,
    // The firmware update: the drive goes away while the device restarts, so
    // only the lock that lives outside it is held.
    Restarts,
};

class DeviceSession
{
public:
    DeviceSession() = default;
    ~DeviceSession();
    DeviceSession(const DeviceSession &) = delete;
    DeviceSession &operator=(const DeviceSession &) = delete;

    // Takes the process-wide lock without waiting, runs find_device and
    // locks the device found against other programs. None when the operation
    // may go on; otherwise everything taken is let go. The cross-program lock
    // needs the drive's file-system id: a drive whose id cannot be told, or a
    // system without a safe place for the lock, goes without it. Called once
    // per session, on the thread that ends it.
    SessionRefusal start(SessionScope scope = SessionScope::Operation);

private:
    void release();

    std::unique_ptr<DeviceLock> lock_;
    intptr_t deviceHandle_ = -1;
    void (*deviceUnlock_)(intptr_t) = nullptr;
};
