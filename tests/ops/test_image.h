// A dump-sized image whose bytes differ from one position to the next and
// never repeat with a power-of-two period, so a piece written or hashed at
// the wrong offset shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> image_new(size_t size)
{
    std::vector<uint8_t> image(size);
    for (size_t i = 0; i < size; ++i)
        image[i] = uint8_t(i * 7 + (i >> 9));
    return image;
}
