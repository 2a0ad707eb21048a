// Device text on its way to a terminal: control characters escaped, the
// field cut at its NUL or its size, the rest as the device sent it.
#include <gtest/gtest.h>

#include <string>

#include "device_text.h"

TEST(DeviceText, ControlCharactersAreShownEscaped)
{
    const struct {
        const char *name;
        std::string field;
        size_t size;
        std::string shown;
    } rows[] = {
        {"plain", "N64DUMPER", 16, "N64DUMPER"},
        {"cut at the NUL", std::string("AB\0CD", 5), 16, "AB"},
        {"cut at the size, no NUL", "0123456789ABCDEFGHIJ", 16, "0123456789ABCDEF"},
        {"screen clear and bell", "EVIL\x1b[2J\x07", 16, "EVIL\\x1b[2J\\x07"},
        {"line breaks and DEL", "A\r\nB\x7f", 16, "A\\x0d\\x0aB\\x7f"},
        {"a C1 control in UTF-8", "X\xc2\x9b" "31m", 16, "X\\u009b31m"},
        {"other UTF-8 is kept", "MY \xc3\x84 \xe3\x82\xa2", 16, "MY \xc3\x84 \xe3\x82\xa2"},
        {"a backslash cannot fake an escape", "\\x1b", 16, "\\\\x1b"},
        {"a lead byte at the end", "AB\xc2", 3, "AB\xc2"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(device_text(row.field.data(), row.size), row.shown);
    }
}
