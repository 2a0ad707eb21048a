#pragma once
// Memory for the cartridge operations' transfers: uncached reads go straight
// into memory aligned like this; anything else would be staged and copied.

#include <QtGlobal>

#include <memory>
#include <new>

constexpr std::align_val_t BUFFER_ALIGN{4096};

struct BufferFree {
    void operator()(quint8 *p) const { ::operator delete[](p, BUFFER_ALIGN); }
};
using Buffer = std::unique_ptr<quint8[], BufferFree>;

// Not filled: every byte is written by the device or the input file before
// use. Empty when the memory cannot be had.
inline Buffer buffer_new(qint32 size)
{
    return Buffer(static_cast<quint8 *>(::operator new[](size_t(size), BUFFER_ALIGN, std::nothrow)));
}
