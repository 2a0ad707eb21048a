#pragma once
// Hashes a ROM dump behind its reads: the worker publishes how far the
// buffer is filled, a thread of its own hashes up to there. The hasher only
// reads bytes below the published end and the worker only writes above it,
// so the two never touch the same bytes. The digest is ready a moment after
// the last read instead of a whole pass over the image later.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

#include "cartinfo/image_digest.h"

class DumpHasher
{
public:
    // buffer must outlive the hasher; nothing of it is read before filled().
    explicit DumpHasher(const uint8_t *buffer);
    // Stops without hashing the rest (a cancelled or failed dump) and joins,
    // so the buffer can be freed right after.
    ~DumpHasher();
    DumpHasher(const DumpHasher &) = delete;
    DumpHasher &operator=(const DumpHasher &) = delete;

    // The first to bytes of the buffer are final; to never goes down.
    void filled(size_t to);
    // Hashes what is filled, joins and gives the digest of those bytes.
    ImageDigest finish();

private:
    void run();
    void stop(bool drain);

    const uint8_t *const buffer;
    ImageDigester digester;
    std::mutex mutex;
    std::condition_variable wake;
    size_t end = 0;     // bytes final, under mutex
    bool draining = false; // no more bytes come: hash up to end, then stop
    bool abandoned = false; // stop now
    std::thread thread; // last: started once the fields above exist
};
