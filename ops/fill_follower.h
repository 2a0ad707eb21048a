#pragma once
// Follows a buffer that the worker fills front to back, one transfer after
// another: every stretch the worker reports final is handed, in order, to a
// step running on a thread of its own while the next transfer is under way.
// The step only reads bytes below the reported end and the worker only
// writes above it, so the two never touch the same bytes.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

class FillFollower
{
public:
    // Takes the bytes [from, to) of the buffer; called on the follower's thread only.
    using Step = std::function<void(size_t from, size_t to)>;

    explicit FillFollower(Step step);
    // Stops without the rest (a cancelled or failed dump) and joins, so the
    // buffer can be freed right after.
    ~FillFollower();
    FillFollower(const FillFollower &) = delete;
    FillFollower &operator=(const FillFollower &) = delete;

    // The first to bytes of the buffer are final; to never goes down.
    void filled(size_t to);
    // Steps through what is filled, then joins: the step's results are the
    // caller's from here on.
    void finish();

private:
    void run();
    void stop(bool drain);

    const Step step;
    std::mutex mutex;
    std::condition_variable wake;
    size_t end = 0;         // bytes final, under mutex
    bool draining = false;  // no more bytes come: step up to end, then stop
    bool abandoned = false; // stop now
    std::thread thread;     // last: started once the fields above exist
};
