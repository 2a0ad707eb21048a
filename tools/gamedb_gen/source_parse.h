#pragma once

#include <map>
#include <string>
#include <vector>

namespace gamedb {

// One entry of a clrmamepro-style DAT: `key value` pairs, where a value is a
// word, a quoted string or a nested `( ... )` block. Keys may repeat (a game
// holds one `rom` block per image file), so the order is kept.
struct DatNode {
    std::string key;
    std::string value;             // empty for a block
    std::vector<DatNode> children; // the pairs of a block
    bool isBlock = false;

    // First child value with this key, or "" when there is none.
    const std::string &get(const std::string &childKey) const;
};

// Top-level entries of a DAT file (`clrmamepro ( ... )`, `game ( ... )`, ...).
// Stops at the first malformed token; `error` then names the line.
std::vector<DatNode> dat_parse(const std::string &text, std::string *error);

// An INI file: section name -> (key -> value). Section names are upper-cased
// because the catalogue uses them as hexadecimal MD5 keys; `;` starts a comment.
using IniFile = std::map<std::string, std::map<std::string, std::string>>;
IniFile ini_parse(const std::string &text);

} // namespace gamedb
