#include "device_lock.h"

#include "platform.h"

#include <condition_variable>
#include <mutex>

namespace {

// A flag under a mutex rather than a bare mutex: the lock is asked for from
// the GUI thread and from workers, and asking again from the holder's own
// thread must answer "busy", not deadlock or misbehave.
struct LockState {
    std::mutex mutex;
    std::condition_variable freed;
    bool held = false;
};

LockState &lock_state()
{
    static LockState state;
    return state;
}

} // namespace

DeviceLock::DeviceLock(Mode mode)
{
    LockState &state = lock_state();
    std::unique_lock<std::mutex> guard(state.mutex);
    if (mode == Wait)
        state.freed.wait(guard, [&state] { return !state.held; });
    owned_ = !state.held;
    state.held = true;
}

bool DeviceLock::claimDrive()
{
    const PlatformOps& ops = platform_ops_get();
    if (!owned_ || driveUnlock_ || !ops.file_lock || !ops.file_unlock)
        return owned_;
    if (!ops.file_lock(device_file_path("K-DRIVER.DMP").c_str(), driveHandle_))
        return false;
    driveUnlock_ = ops.file_unlock;
    return true;
}

DeviceLock::~DeviceLock()
{
    if (driveUnlock_)
        driveUnlock_(driveHandle_);
    if (!owned_)
        return;
    LockState &state = lock_state();
    {
        std::lock_guard<std::mutex> guard(state.mutex);
        state.held = false;
    }
    state.freed.notify_all();
}

bool device_lock_busy()
{
    LockState &state = lock_state();
    std::lock_guard<std::mutex> guard(state.mutex);
    return state.held;
}
