#include "log_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace emu {
namespace {

constexpr int POLL_MS = 100;

std::string dropped_line(uint64_t count) {
    return "n64-device-emu: " + std::to_string(count) + " log lines dropped (the log was not read fast enough)";
}

}  // namespace

LogWriter::LogWriter(int fd, size_t capacity, int stop_grace_ms)
    : fd_(fd), capacity_(capacity < 1 ? 1 : capacity), stop_grace_ms_(stop_grace_ms) {
    thread_ = std::thread([this] { run(); });
}

LogWriter::~LogWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (dropped_ > 0)
            lines_.push_back(dropped_line(dropped_));
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogWriter::add(const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (lines_.size() >= capacity_) {
            ++dropped_;
            return;
        }
        // The count goes where the lost lines were, before the next one kept.
        if (dropped_ > 0) {
            lines_.push_back(dropped_line(dropped_));
            dropped_ = 0;
        }
        lines_.push_back(line);
    }
    wake_.notify_one();
}

// Waits for room in the pipe or file rather than blocking in write(), so that
// stopping is never held up by a reader that has gone away.
bool LogWriter::write_line(const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    int waited = 0;
    while (done < text.size()) {
        struct pollfd p = {fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, POLL_MS);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0) {
            waited += POLL_MS;
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ && waited >= stop_grace_ms_)
                return false;
            continue;
        }
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            return false;
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (n > 0)
            done += static_cast<size_t>(n);
    }
    return true;
}

void LogWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !lines_.empty(); });
        if (lines_.empty())
            return;  // stopping, all written
        const std::string line = std::move(lines_.front());
        lines_.pop_front();
        lock.unlock();
        const bool written = write_line(line);
        lock.lock();
        if (!written && stopping_)
            return;  // the reader is gone: give up the rest
    }
}

}  // namespace emu
