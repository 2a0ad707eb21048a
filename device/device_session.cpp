#include "device_session.h"

#include "device.h"
#include "platform.h"

namespace {

// After a failed search: whether a volume the search may have passed over is
// held by another program. A device restarting under a firmware update in
// another program fails every read, so find_device cannot see it, yet it is
// busy rather than missing.
bool volume_held_elsewhere(const PlatformOps &ops)
{
    if (!ops.volume_id || !ops.device_lock_held)
        return false;
    for (const PlatformVolume &volume : ops.volumes_list("c:")) {
        uint64_t id = 0;
        if (volume.removable && ops.volume_id(volume.root.c_str(), id) && id != 0 && ops.device_lock_held(id))
            return true;
    }
    return false;
}

} // namespace

SessionRefusal DeviceSession::start(SessionScope scope)
{
    lock_ = std::make_unique<DeviceLock>();
    if (!lock_->owned()) {
        lock_.reset();
        return SessionRefusal::BusyHere;
    }
    const PlatformOps &ops = platform_ops_get();
    if (!find_device("c:")) {
        const bool held = volume_held_elsewhere(ops);
        release();
        return held ? SessionRefusal::BusyElsewhere : SessionRefusal::NoDevice;
    }
    // The device lock first: a firmware update holds only that one.
    const uint64_t volume = device_drive_state.volume_id;
    if (volume != 0 && ops.device_lock && ops.device_unlock) {
        intptr_t handle = -1;
        const PlatformLock state = ops.device_lock(volume, handle);
        if (state == PlatformLock::Busy) {
            release();
            return SessionRefusal::BusyElsewhere;
        }
        if (state == PlatformLock::Held) {
            deviceHandle_ = handle;
            deviceUnlock_ = ops.device_unlock;
        }
    }
    if (scope == SessionScope::Operation && !lock_->claimDrive()) {
        release();
        return SessionRefusal::BusyElsewhere;
    }
    return SessionRefusal::None;
}

void DeviceSession::release()
{
    if (deviceUnlock_)
        deviceUnlock_(deviceHandle_);
    deviceUnlock_ = nullptr;
    deviceHandle_ = -1;
    lock_.reset(); // the drive's file lock with it
}

DeviceSession::~DeviceSession()
{
    release();
}
