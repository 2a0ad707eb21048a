/*
 * Runs a step on one background thread over a buffer that another thread is still filling.
 * filled() only raises end under the mutex and wakes run(), so reports that arrive during one step
 * are merged into the next call.
 */
#include "ops/fill_follower.h"

#include <utility>

FillFollower::FillFollower(Step step)
    : step(std::move(step))
    , thread(&FillFollower::run, this)
{
}

FillFollower::~FillFollower()
{
    stop(false);
}

void FillFollower::filled(size_t to)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (to <= end)
            return;
        end = to;
    }
    wake.notify_one();
}

void FillFollower::finish()
{
    stop(true);
}

void FillFollower::stop(bool drain)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        draining = true;
        abandoned = abandoned || !drain;
    }
    wake.notify_one();
    // Reached again by the destructor after finish(); the thread is joined by then, so only the
    // flags change.
    if (thread.joinable())
        thread.join();
}

// Steps outside the lock, so a read in progress never waits for the step.
void FillFollower::run()
{
    size_t done = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return abandoned || draining || end > done; });
        if (abandoned)
            return;
        if (end == done) // draining, and all of it taken
            return;
        const size_t to = end;
        lock.unlock();
        step(done, to);
        done = to;
        lock.lock();
    }
}
