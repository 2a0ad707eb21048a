#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace emu {

// A whole unsigned number from a command-line option: decimal, 0x hex or 0
// octal. False for empty text, a sign (strtoull would wrap "-1"), trailing
// characters or overflow.
inline bool option_parse_unsigned(const char* text, uint64_t& value) {
    if (!text || !*text || *text == '-')
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 0);
    return errno == 0 && *end == '\0';
}

} // namespace emu
