#pragma once
// A dump's second read: the mapper script reads the cartridge once more,
// through a window of one transfer, and each piece is compared with the
// first read as it arrives; the window is then used for the next piece, so
// the image is never held twice. A dirty contact that flips a bit shows as
// bytes that differ between the two reads, which no checksum of one read
// can show.

#include <cstdint>
#include <string>

#include "ops/aligned_buffer.h"
#include "ops/script_host.h"

class SecondRead : public ScriptJob
{
public:
    // first holds the first read's size bytes and must outlive the read;
    // owner gets the script's log, the progress (done counted from size on,
    // as the second half of both reads) and the cancel.
    SecondRead(ScriptJob &owner, const uint8_t *first, int32_t size);

    // Runs the script's dump; true when it read all size bytes again.
    // False also when the window could not be had (windowMissing()).
    bool run();
    bool windowMissing() const { return !window; }
    int32_t delivered() const { return base + cursor; }

    // After run(): how many bytes differ, and the first of them (-1: none).
    int64_t differingBytes() const { return differing; }
    int64_t firstDifference() const { return firstAt; }

    std::string scriptFile() const override { return owner.scriptFile(); }
    void logText(const char *text) override { owner.logText(text); }
    void logLine(const std::string &text) override { owner.logLine(text); }
    void progress(int done, int total) override;
    void scriptVmSet(HSQUIRRELVM vm) override { owner.scriptVmSet(vm); }
    bool cancelPending() const override { return owner.cancelPending(); }
    void deviceStopped(int32_t bytes) override { owner.deviceStopped(base + bytes); }
    void transferEnded() override;

private:
    void compareUpTo(int32_t end);

    ScriptJob &owner;
    const uint8_t *const first;
    const int32_t size;
    Buffer window;
    int32_t base = 0;    // image offset of the window's first byte
    int32_t checked = 0; // window bytes compared so far
    int64_t differing = 0;
    int64_t firstAt = -1;
};
