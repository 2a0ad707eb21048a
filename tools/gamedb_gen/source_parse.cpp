/*
 * Turns source texts into structures that can be searched by key. For DAT text, a lexer hands out
 * one token at a time and a recursive reader builds a tree of nodes from them, one call per open
 * parenthesis. INI text needs no lexer: it is cut into lines, and each setting goes into the
 * section opened last. Malformed DAT text is reported with a line number, while INI lines that fit
 * no form are skipped.
 */
#include "source_parse.h"

#include <cctype>

namespace gamedb {

// The first plain value under the key wins and blocks are passed over. A missing key gives the
// static empty string, so the returned reference is valid either way.
const std::string &DatNode::get(const std::string &childKey) const
{
    static const std::string none;
    for (const DatNode &c : children)
        if (c.key == childKey && !c.isBlock)
            return c.value;
    return none;
}

namespace {

struct Token {
    enum Kind { Open, Close, Text, End, Bad } kind;
    std::string text;
};

class Lexer {
public:
    // Only a reference is kept, so the text must outlive the lexer.
    explicit Lexer(const std::string &t) : text(t) {}

    Token next()
    {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
            if (text[pos] == '\n')
                ++line;
            ++pos;
        }
        if (pos >= text.size())
            return {Token::End, {}};
        char c = text[pos];
        if (c == '(') {
            ++pos;
            return {Token::Open, {}};
        }
        if (c == ')') {
            ++pos;
            return {Token::Close, {}};
        }
        if (c == '"') {
            // DAT strings have no escapes; a title never holds a double quote.
            size_t end = text.find('"', pos + 1);
            // Without a newline find gives npos, which is never below end, so only a string that
            // runs over a line end is refused here.
            if (end == std::string::npos || text.find('\n', pos) < end)
                return {Token::Bad, {}};
            Token t{Token::Text, text.substr(pos + 1, end - pos - 1)};
            pos = end + 1;
            return t;
        }
        size_t start = pos;
        while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos]))
               && text[pos] != '(' && text[pos] != ')' && text[pos] != '"')
            ++pos;
        return {Token::Text, text.substr(start, pos - start)};
    }

    int line = 1;

private:
    const std::string &text;
    size_t pos = 0;
};

// Reads `key value` pairs up to the closing parenthesis (or the end of the
// text at the top level).
bool parse_pairs(Lexer &lex, std::vector<DatNode> &out, bool topLevel)
{
    for (;;) {
        Token key = lex.next();
        // The text may end only at the top level, and a closing parenthesis may come only inside a
        // block; this catches unbalanced ones both ways.
        if (key.kind == Token::End)
            return topLevel;
        if (key.kind == Token::Close)
            return !topLevel;
        if (key.kind != Token::Text)
            return false;
        DatNode node;
        node.key = key.text;
        // A key needs a value: in `rom ( size 8 )`, rom gets a block whose child size holds "8".
        Token value = lex.next();
        if (value.kind == Token::Open) {
            node.isBlock = true;
            if (!parse_pairs(lex, node.children, false))
                return false;
        } else if (value.kind == Token::Text) {
            node.value = value.text;
        } else {
            return false;
        }
        out.push_back(std::move(node));
    }
}

std::string trim(const std::string &s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

std::vector<DatNode> dat_parse(const std::string &text, std::string *error)
{
    std::vector<DatNode> nodes;
    Lexer lex(text);
    // On failure the top-level nodes completed so far are still returned. On success error is not
    // touched, so the caller should pass it in empty.
    if (!parse_pairs(lex, nodes, true) && error)
        *error = "malformed DAT near line " + std::to_string(lex.line);
    return nodes;
}

IniFile ini_parse(const std::string &text)
{
    IniFile ini;
    std::map<std::string, std::string> *section = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        std::string line = trim(text.substr(pos, eol - pos));
        pos = eol + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            std::string name = line.substr(1, line.size() - 2);
            // Upper case lets names match the MD5 keys, which the catalogue also raises to upper
            // case.
            for (char &c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            section = &ini[name];
            continue;
        }
        size_t eq = line.find('=');
        // Only the first '=' splits, so a value may hold more; settings before any section are
        // dropped, and a repeated key takes the later value.
        if (section && eq != std::string::npos)
            (*section)[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return ini;
}

} // namespace gamedb
