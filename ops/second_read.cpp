#include "ops/second_read.h"

#include <algorithm>
#include <cstring>

#include "device.h"

SecondRead::SecondRead(ScriptJob &owner, const uint8_t *first, int32_t size)
    : owner(owner)
    , first(first)
    , size(size)
    , window(buffer_new(std::min<int32_t>(size, int32_t(READ_LENGTH_CAP))))
{
    mode = OP_DUMP_ROM;
    romSize = size;
    ramSize = owner.ramSize;
}

bool SecondRead::run()
{
    if (!window)
        return false;
    buffer = window.get();
    bufferSize = std::min<int32_t>(size, int32_t(READ_LENGTH_CAP));
    base = 0;
    cursor = 0;
    checked = 0;
    differing = 0;
    firstAt = -1;
    const bool ran = run_mapper_script(this);
    compareUpTo(cursor); // a transfer cut short still counts what arrived
    return ran && delivered() == size;
}

// Called between the steps of a transfer: what arrived is compared at once,
// so the comparison is done a moment after the last step.
void SecondRead::progress(int, int)
{
    compareUpTo(cursor);
    owner.progress(size + base + cursor, size);
}

void SecondRead::compareUpTo(int32_t end)
{
    const uint8_t *again = window.get();
    const uint8_t *once = first + base;
    while (checked < end) {
        // Equal stretches are skipped whole; only a difference is counted byte by byte.
        const int32_t stretch = std::min<int32_t>(end - checked, 4096);
        if (std::memcmp(again + checked, once + checked, size_t(stretch)) != 0) {
            for (int32_t i = checked; i < checked + stretch; ++i) {
                if (again[i] != once[i]) {
                    if (firstAt < 0)
                        firstAt = int64_t(base) + i;
                    ++differing;
                }
            }
        }
        checked += stretch;
    }
}

// The next transfer goes to the window's start again; no transfer may reach
// past the image, whose first read is all there is to compare with.
void SecondRead::transferEnded()
{
    compareUpTo(cursor);
    base += cursor;
    cursor = 0;
    checked = 0;
    bufferSize = std::min<int32_t>(size - base, int32_t(READ_LENGTH_CAP));
}
