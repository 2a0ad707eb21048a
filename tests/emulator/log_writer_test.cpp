// The emulator's log never holds up the file system thread: a reader that
// does not keep up loses lines, counted in their place, and a reader that
// never reads does not stop the emulator from ending.
#include "log_writer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

using emu::LogWriter;

namespace {

std::string drain(int fd) {
    std::string text;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<size_t>(n));
    return text;
}

// Fills the pipe as a reader that has stopped reading would leave it.
void fill_pipe(int fd) {
    const std::string line = "fill\n";
    for (;;) {
        struct pollfd p = {fd, POLLOUT, 0};
        if (::poll(&p, 1, 0) <= 0)
            return;
        ASSERT_EQ(static_cast<ssize_t>(line.size()), ::write(fd, line.data(), line.size()));
    }
}

void add_lines(LogWriter& log, int count) {
    for (int i = 0; i < count; ++i)
        log.add("line " + std::to_string(i) + " " + std::string(190, 'x'));
}

}  // namespace

// With the pipe full and nobody reading, lines beyond the queue are dropped,
// and each run of them is replaced by its count once the reader is back.
TEST(LogWriter, SlowReaderLosesCountedLinesInOrder) {
    constexpr int LINES = 2000;
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    std::string text;
    std::thread reader;
    fill_pipe(fds[1]);
    {
        LogWriter log(fds[1], 8);
        add_lines(log, LINES);  // returns at once although nobody reads
        reader = std::thread([&] { text = drain(fds[0]); });
    }
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);

    int next = 0, dropped = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned long count = 0;
        if (line == "fill")
            continue;
        if (line.compare(0, 5, "line ") == 0) {
            EXPECT_EQ(next, std::stoi(line.substr(5))) << "out of order";
            ++next;
        } else if (std::sscanf(line.c_str(), "n64-device-emu: %lu log lines dropped", &count) == 1) {
            next += static_cast<int>(count);
            dropped += static_cast<int>(count);
        } else {
            ADD_FAILURE() << "unexpected line: " << line;
        }
    }
    EXPECT_EQ(LINES, next) << "every line is either written or counted";
    EXPECT_GT(dropped, 0);
}

// A reader that never reads must not keep the emulator from ending.
TEST(LogWriter, StuckReaderDoesNotHoldUpTheEnd) {
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    fill_pipe(fds[1]);
    {
        LogWriter log(fds[1], 8, 200);
        add_lines(log, 100);
    }
    ::close(fds[1]);
    ::close(fds[0]);
}
