// Starting a session: which lock or search refuses it, and that a started
// session holds the device against other programs until it ends. The other
// program is a set of locks held in the fake platform.

#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include "device_session.h"
#include "fake_platform.h"
#include "real_files.h"

namespace {

struct OtherProgram {
    std::set<uint64_t> devices; // device locks it holds, by volume id
    bool driveFile = false;     // it holds K-DRIVER.DMP
    std::set<uint64_t> ours;    // device locks the session holds
    bool oursFile = false;

    static OtherProgram& get()
    {
        static OtherProgram other;
        return other;
    }
    static PlatformLock device_lock(uint64_t volume, intptr_t& handle)
    {
        OtherProgram& o = get();
        if (o.devices.count(volume) || o.ours.count(volume))
            return PlatformLock::Busy;
        o.ours.insert(volume);
        handle = intptr_t(volume);
        return PlatformLock::Held;
    }
    static void device_unlock(intptr_t handle) { get().ours.erase(uint64_t(handle)); }
    static bool device_lock_held(uint64_t volume) { return get().devices.count(volume) != 0; }
    static bool file_lock(const char*, intptr_t& handle)
    {
        OtherProgram& o = get();
        if (o.driveFile || o.oursFile)
            return false;
        handle = 1;
        return o.oursFile = true;
    }
    static void file_unlock(intptr_t) { get().oursFile = false; }
};

class DeviceSessionTest : public FakePlatformTest {
protected:
    void SetUp() override
    {
        FakePlatformTest::SetUp();
        OtherProgram::get() = OtherProgram();
        ops = {FakePlatform::volumes_list, FakePlatform::file_read, FakePlatform::file_write, FakePlatform::volume_id,
               FakePlatform::file_overwrite, OtherProgram::file_lock, OtherProgram::file_unlock,
               OtherProgram::device_lock, OtherProgram::device_unlock, OtherProgram::device_lock_held};
        platform_ops_set(&ops);
        fake().volumes = {{"DRV", "N64DUMPER", true}};
        fake().volume = 7;
    }
    void device_plugged(bool plugged)
    {
        if (plugged)
            fake().files[path_of("K-DRIVER.DMP")].assign(0x10000, 0x11);
        else
            fake().files.erase(path_of("K-DRIVER.DMP"));
    }
    PlatformOps ops;
};

TEST_F(DeviceSessionTest, RefusalsAndWhatAStartedSessionHolds)
{
    struct Row {
        const char* name;
        bool plugged;
        bool thisProgramBusy;
        bool otherHoldsDevice;
        bool otherHoldsFile;
        SessionScope scope;
        SessionRefusal expected;
        bool holdsFile; // once started
    } rows[] = {
        {"free", true, false, false, false, SessionScope::Operation, SessionRefusal::None, true},
        {"update", true, false, false, false, SessionScope::Restarts, SessionRefusal::None, false},
        {"another operation here", true, true, false, false, SessionScope::Operation, SessionRefusal::BusyHere, false},
        {"no drive", false, false, false, false, SessionScope::Operation, SessionRefusal::NoDevice, false},
        {"another program's update", true, false, true, false, SessionScope::Operation,
         SessionRefusal::BusyElsewhere, false},
        {"update while another program works", true, false, true, false, SessionScope::Restarts,
         SessionRefusal::BusyElsewhere, false},
        {"drive restarting under another program's update", false, false, true, false, SessionScope::Operation,
         SessionRefusal::BusyElsewhere, false},
        {"an older program holding the drive file", true, false, false, true, SessionScope::Operation,
         SessionRefusal::BusyElsewhere, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OtherProgram::get() = OtherProgram();
        device_plugged(row.plugged);
        if (row.otherHoldsDevice)
            OtherProgram::get().devices.insert(7);
        OtherProgram::get().driveFile = row.otherHoldsFile;
        std::unique_ptr<DeviceLock> here;
        if (row.thisProgramBusy)
            here = std::make_unique<DeviceLock>();
        {
            DeviceSession session;
            EXPECT_EQ(session.start(row.scope), row.expected);
            const bool started = row.expected == SessionRefusal::None;
            EXPECT_EQ(OtherProgram::get().ours.count(7), started ? 1u : 0u);
            EXPECT_EQ(OtherProgram::get().oursFile, row.holdsFile);
            EXPECT_EQ(device_lock_busy(), started || row.thisProgramBusy);
        }
        EXPECT_TRUE(OtherProgram::get().ours.empty()); // all let go when the session ends
        EXPECT_FALSE(OtherProgram::get().oursFile);
        EXPECT_EQ(device_lock_busy(), row.thisProgramBusy);
    }
}

// A drive whose file-system id cannot be told has no device lock to take:
// the session goes on with the drive file's lock alone.
TEST_F(DeviceSessionTest, DriveWithoutAnIdGoesWithoutTheDeviceLock)
{
    device_plugged(true);
    fake().volume = 0;
    DeviceSession session;
    EXPECT_EQ(session.start(), SessionRefusal::None);
    EXPECT_TRUE(OtherProgram::get().ours.empty());
    EXPECT_TRUE(OtherProgram::get().oursFile);
}

} // namespace

// The native lock, as two programs meet it: a second holder (another thread
// here, which neither flock nor a mutex treats as the first one) is refused
// until the first lets go, and another device's lock is its own.
TEST(NativeDeviceLock, HoldsAgainstASecondHolder)
{
    TempFolder runtime;
#ifndef _WIN32
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before ? before : "";
    setenv("XDG_RUNTIME_DIR", runtime.path().string().c_str(), 1);
#endif
    const PlatformOps& ops = platform_native_ops();
    ASSERT_TRUE(ops.device_lock && ops.device_unlock);
    const uint64_t volume = 0x1234abcd00000000ull | uint64_t(std::random_device()() & 0xffff);
    ASSERT_TRUE(ops.device_lock_held);
    auto elsewhere = [&](uint64_t id, bool* seenHeld = nullptr) {
        PlatformLock state = PlatformLock::Unavailable;
        std::thread([&] {
            if (seenHeld)
                *seenHeld = ops.device_lock_held(id);
            intptr_t handle = -1;
            state = ops.device_lock(id, handle);
            if (state == PlatformLock::Held)
                ops.device_unlock(handle);
        }).join();
        return state;
    };
    bool seen = true;
    elsewhere(volume + 2, &seen);
    EXPECT_FALSE(seen); // never taken
    intptr_t held = -1;
    ASSERT_EQ(ops.device_lock(volume, held), PlatformLock::Held);
    EXPECT_EQ(elsewhere(volume, &seen), PlatformLock::Busy);
    EXPECT_TRUE(seen);
    EXPECT_EQ(elsewhere(volume + 1), PlatformLock::Held);
    ops.device_unlock(held);
    EXPECT_EQ(elsewhere(volume, &seen), PlatformLock::Held);
    EXPECT_FALSE(seen);
#ifndef _WIN32
    EXPECT_EQ(linux_lock_folder(), runtime.path().string());
    if (before)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
#endif
}
