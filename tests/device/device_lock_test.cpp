/*
 * Checks that the device lock has one holder at a time, refusing a second taker even on the same
 * thread, and that a waiting taker gets it after the release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "device_lock.h"

TEST(DeviceLock, OneHolderAtATime)
{
    EXPECT_FALSE(device_lock_busy());
    {
        DeviceLock first;
        ASSERT_TRUE(first.owned());
        EXPECT_TRUE(device_lock_busy());
        DeviceLock second; // same thread: still refused
        EXPECT_FALSE(second.owned());
        bool otherThread = true;
        std::thread([&] { otherThread = DeviceLock().owned(); }).join();
        EXPECT_FALSE(otherThread);
    } // the refused one must not release the holder's lock
    EXPECT_FALSE(device_lock_busy());
    EXPECT_TRUE(DeviceLock().owned());
}

TEST(DeviceLock, WaitTakesItOnceFreed)
{
    auto holder = std::make_unique<DeviceLock>();
    ASSERT_TRUE(holder->owned());
    bool waited = false;
    std::thread waiter([&] { waited = DeviceLock(DeviceLock::Wait).owned(); });
    // The release may come before or after the waiter starts; both orders must end with the waiter
    // owning the lock.
    holder.reset();
    waiter.join();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(device_lock_busy());
}
