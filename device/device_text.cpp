/*
 * Builds the printable copy in one forward pass, looking one byte ahead to catch two-byte C1
 * controls.
 */
#include "device_text.h"

#include <cstdio>

std::string device_text(const char* field, size_t size)
{
    std::string shown;
    for (size_t i = 0; i < size && field[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        // Past the field's end this is 0, so a final 0xC2 is copied unescaped.
        const unsigned char next = i + 1 < size ? static_cast<unsigned char>(field[i + 1]) : 0;
        char escape[8] = {};
        if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u%04x", next);
            ++i;
        } else if (c == '\\') {
            shown += "\\\\";
            continue;
        } else {
            shown += char(c);
            continue;
        }
        shown += escape;
    }
    return shown;
}
