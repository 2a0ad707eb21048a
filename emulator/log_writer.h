#pragma once
// The emulator's log (stderr, or a file under --daemon), written by a thread
// of its own: the file system thread only queues a line and never waits for
// a slow or stuck reader. When the queue is full, lines are dropped and
// counted, and the count is written in their place once there is room again.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace emu {

class LogWriter {
public:
    // Writes to fd (not closed here), holding at most `capacity` lines.
    explicit LogWriter(int fd, size_t capacity = 4096, int stop_grace_ms = 1000);
    // Writes what is queued while the reader keeps up, then stops; lines a
    // stuck reader does not take within stop_grace_ms are given up.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Queues one line (without its newline); never blocks on the reader.
    void add(const std::string& line);

private:
    void run();
    bool write_line(const std::string& line);

    const int fd_;
    const size_t capacity_;
    const int stop_grace_ms_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> lines_;
    uint64_t dropped_ = 0;  // since the last report
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace emu
