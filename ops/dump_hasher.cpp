#include "ops/dump_hasher.h"

DumpHasher::DumpHasher(const uint8_t *buffer)
    : buffer(buffer)
    , thread(&DumpHasher::run, this)
{
}

DumpHasher::~DumpHasher()
{
    stop(false);
}

void DumpHasher::filled(size_t to)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (to <= end)
            return;
        end = to;
    }
    wake.notify_one();
}

ImageDigest DumpHasher::finish()
{
    stop(true);
    return digester.result();
}

void DumpHasher::stop(bool drain)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        draining = true;
        abandoned = abandoned || !drain;
    }
    wake.notify_one();
    if (thread.joinable())
        thread.join();
}

// Hashes outside the lock, so a read in progress never waits for the hashing.
void DumpHasher::run()
{
    size_t hashed = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return abandoned || draining || end > hashed; });
        if (abandoned)
            return;
        if (end == hashed) // draining, and all of it hashed
            return;
        const size_t to = end;
        lock.unlock();
        digester.add(buffer + hashed, to - hashed);
        hashed = to;
        lock.lock();
    }
}
