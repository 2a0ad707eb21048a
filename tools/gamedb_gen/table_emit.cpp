// n64-gamedb-table: turns the committed catalogue text (gamedb.tsv) into the
// C++ definition of gameTable, at build time. Texts become string literals
// with every byte outside printable ASCII escaped, so the result means the same
// UTF-8 bytes under every compiler's source character set.

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every data row must split into exactly this many tab-separated columns. IS_TEXT holds one flag
// per column in file order: true is emitted as a string literal, false must pass number_ok and is
// copied as written.
const int COLUMNS = 13;
const bool IS_TEXT[COLUMNS] = {false, false, false, false, false, true, false,
                               false, true,  true,  true,  true,  true};

// Octal escapes are always three digits because C++ reads at most three, so a digit that follows
// in the text cannot join the escape. The bytes C3 A9 followed by "1" become \303\2511, which
// still reads as three characters.
std::string literal(const std::string &s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\' || c == '?') { // '?' keeps trigraphs out
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

// Decimal, or hexadecimal with 0x.
bool number_ok(const std::string &s)
{
    // Only a lower-case 0x prefix selects hexadecimal. An empty text and a bare "0x" both fail the
    // size test below, and a sign, space or suffix fails the digit loop.
    const bool hex = s.compare(0, 2, "0x") == 0;
    const size_t start = hex ? 2 : 0;
    if (s.size() == start)
        return false;
    for (size_t i = start; i < s.size(); ++i) {
        // The ctype functions are undefined for negative values, which a plain char may hold for
        // bytes above 7F.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!(hex ? std::isxdigit(c) : std::isdigit(c)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: n64-gamedb-table GAMEDB.tsv OUTPUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "Could not read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream body;
    std::string line;
    int lineNo = 0, rows = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The stream is binary, so a CRLF file keeps its carriage return, which would otherwise
        // end up inside the last text column.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols;
        size_t pos = 0;
        // Empty fields are kept: "a", two tabs and "b" give three columns, and a trailing tab
        // gives a final empty one. Text columns may therefore be blank without shifting the
        // others.
        for (;;) {
            size_t tab = line.find('\t', pos);
            cols.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
            if (tab == std::string::npos)
                break;
            pos = tab + 1;
        }
        if (cols.size() != COLUMNS) {
            std::cerr << argv[1] << ":" << lineNo << ": " << cols.size() << " columns, expected " << COLUMNS << "\n";
            return 1;
        }
        body << "    {";
        for (int c = 0; c < COLUMNS; ++c) {
            if (!IS_TEXT[c] && !number_ok(cols[c])) {
                std::cerr << argv[1] << ":" << lineNo << ": column " << c + 1 << " is not a number\n";
                return 1;
            }
            // The first five columns, all numeric, get an unsigned suffix, so 0x10 becomes 0x10u;
            // later numbers stay plain.
            body << (c ? ", " : "") << (IS_TEXT[c] ? literal(cols[c]) : cols[c] + (c < 5 ? "u" : ""));
        }
        body << "},\n";
        ++rows;
    }
    // An array without elements is not valid C++, so an empty catalogue is refused here.
    if (rows == 0) {
        std::cerr << argv[1] << ": no rows\n";
        return 1;
    }
    // Opened only after every row has passed, so a bad catalogue leaves an earlier output file
    // untouched.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Generated from gamedb.tsv by n64-gamedb-table; edit the catalogue, not this file.\n"
           "#include \"gamedb.h\"\n\n"
           "const GameEntry gameTable[] = {\n"
        << body.str() << "};\n\n"
        << "const size_t gameTableSize = " << rows << ";\n";
    // Closing flushes the buffer, so a late write failure shows in the stream state tested next.
    out.close();
    if (!out) {
        std::cerr << "Could not write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
