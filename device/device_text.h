#pragma once
// Text the device sends (a drive label, a firmware identity) on its way to a
// terminal or the console: such bytes come from outside, and an escape
// sequence among them could rewrite the screen or hide what was printed.

#include <cstddef>
#include <string>

// The field up to its first NUL, at most size bytes, with every control
// character shown escaped: C0 controls and DEL as \xNN, the UTF-8 C1
// controls (U+0080..U+009F) as \uNNNN; a backslash is doubled, so escapes
// cannot be faked. UTF-8 otherwise as the device sent it.
std::string device_text(const char* field, size_t size);
