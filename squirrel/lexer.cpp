/*
 * Splits script source into tokens, one per lex() call. lex() keeps the previous token, skips
 * blanks and comments, and chooses by the first character, looking further ahead where operators
 * share a beginning. Numbers, strings and names go to their read methods, which return the token
 * code and leave the value in ivalue, fvalue or svalue; a later literal overwrites it, so the
 * caller takes it before going on. Characters are consumed through next(), which keeps position,
 * line and column in step. Bad input ends in error(), which throws.
 */
#include "lexer.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>

// Built on the first call and kept for the life of the program, so the string pointers that
// tokenText() takes from it stay valid.
static const std::unordered_map<std::string, int> &keywords() {
    static const std::unordered_map<std::string, int> k = {
        {"while", TK_WHILE}, {"do", TK_DO}, {"if", TK_IF}, {"else", TK_ELSE},
        {"break", TK_BREAK}, {"continue", TK_CONTINUE}, {"return", TK_RETURN},
        {"null", TK_NULL}, {"function", TK_FUNCTION}, {"local", TK_LOCAL}, {"for", TK_FOR},
        {"foreach", TK_FOREACH}, {"in", TK_IN}, {"typeof", TK_TYPEOF}, {"base", TK_BASE},
        {"delete", TK_DELETE}, {"try", TK_TRY}, {"catch", TK_CATCH}, {"throw", TK_THROW},
        {"clone", TK_CLONE}, {"yield", TK_YIELD}, {"resume", TK_RESUME}, {"switch", TK_SWITCH},
        {"case", TK_CASE}, {"default", TK_DEFAULT}, {"this", TK_THIS}, {"class", TK_CLASS},
        {"extends", TK_EXTENDS}, {"constructor", TK_CONSTRUCTOR}, {"instanceof", TK_INSTANCEOF},
        {"true", TK_TRUE}, {"false", TK_FALSE}, {"static", TK_STATIC}, {"enum", TK_ENUM},
        {"const", TK_CONST}, {"__LINE__", TK___LINE__}, {"__FILE__", TK___FILE__}};
    return k;
}

const char *Lexer::tokenText(int tok) {
    switch (tok) {
    case TK_IDENTIFIER: return "IDENTIFIER";
    case TK_STRING_LITERAL: return "STRING_LITERAL";
    case TK_INTEGER: return "INTEGER";
    case TK_FLOAT: return "FLOAT";
    case TK_EQ: return "==";
    case TK_NE: return "!=";
    case TK_LE: return "<=";
    case TK_GE: return ">=";
    case TK_AND: return "&&";
    case TK_OR: return "||";
    case TK_NEWSLOT: return "<-";
    case TK_PLUSEQ: return "+=";
    case TK_MINUSEQ: return "-=";
    case TK_MULEQ: return "*=";
    case TK_DIVEQ: return "/=";
    case TK_MODEQ: return "%=";
    case TK_SHIFTL: return "<<";
    case TK_SHIFTR: return ">>";
    case TK_USHIFTR: return ">>>";
    case TK_DOUBLE_COLON: return "::";
    case TK_PLUSPLUS: return "++";
    case TK_MINUSMINUS: return "--";
    case TK_3WAYSCMP: return "<=>";
    case TK_VARPARAMS: return "...";
    case TK_ATTR_OPEN: return "</";
    case TK_ATTR_CLOSE: return "/>";
    case TK_EOS: return "end of script";
    }
    // Searches the map backwards, from code to word.
    for (auto &kv : keywords())
        if (kv.second == tok) return kv.first.c_str();
    // Reached for codes without a fixed text here, such as '+', whose code is the character
    // itself; callers must handle nullptr.
    return nullptr;
}

Lexer::Lexer(const char *src, size_t len) : src_(src), len_(len) {}

// Does not return, and callers rely on that: the loops in blockComment() and readString() have no
// other way out at the end of the source. The line is the one where the token began, while the
// column is the current one.
void Lexer::error(const std::string &msg) { throw CompileError{msg, tokenLine, column}; }

void Lexer::next() {
    // At the end this does nothing, so a surplus call cannot move past the source.
    if (pos_ < len_) {
        // Error positions count as scripts have always seen them: a newline
        // between tokens starts the next line at column 1, while one inside a
        // comment or verbatim string leaves the column counting on.
        if (src_[pos_] == '\n') line++;
        column++;
        pos_++;
    }
}

void Lexer::blockComment() {
    for (;;) {
        // lex() set tokenLine to the line where the comment opened; this moves the report to the
        // line where the source ran out.
        if (cur() == -1) { tokenLine = line; error("missing \"*/\" in comment"); }
        if (cur() == '*' && peek() == '/') { next(); next(); return; }
        next();
    }
}

int Lexer::lex() {
    prevToken = token;
    for (;;) {
        // Set again after each skipped blank or comment, so it ends up as the line where the token
        // itself starts.
        tokenLine = line;
        int c = cur();
        switch (c) {
        case -1: return token = TK_EOS;
        // The column is reset after next(), which has just counted the newline as a column.
        // Storing '\n' in prevToken tells the caller that a line break came before the token.
        case '\n': next(); column = 1; prevToken = '\n'; continue;
        case ' ': case '\t': case '\r': case '\f': case '\v': next(); continue;
        // Stops in front of the newline, so that the case above still sees it and records the line
        // break.
        case '#': while (cur() != '\n' && cur() != -1) next(); continue;
        case '/':
            next();
            if (cur() == '*') { next(); blockComment(); continue; }
            if (cur() == '/') { while (cur() != '\n' && cur() != -1) next(); continue; }
            if (cur() == '=') { next(); return token = TK_DIVEQ; }
            if (cur() == '>') { next(); return token = TK_ATTR_CLOSE; }
            return token = '/';
        case '=':
            next();
            if (cur() == '=') { next(); return token = TK_EQ; }
            return token = '=';
        case '<':
            next();
            // The longest operator wins: after "<=" one more character decides between "<=>" and
            // "<=".
            if (cur() == '=') {
                next();
                if (cur() == '>') { next(); return token = TK_3WAYSCMP; }
                return token = TK_LE;
            }
            if (cur() == '-') { next(); return token = TK_NEWSLOT; }
            if (cur() == '<') { next(); return token = TK_SHIFTL; }
            if (cur() == '/') { next(); return token = TK_ATTR_OPEN; }
            return token = '<';
        case '>':
            next();
            if (cur() == '=') { next(); return token = TK_GE; }
            if (cur() == '>') {
                next();
                if (cur() == '>') { next(); return token = TK_USHIFTR; }
                return token = TK_SHIFTR;
            }
            return token = '>';
        case '!':
            next();
            if (cur() == '=') { next(); return token = TK_NE; }
            return token = '!';
        case '@':
            next();
            if (cur() == '"') return token = readString('"', true);
            return token = '@';
        case '"': case '\'':
            return token = readString(c, false);
        case '{': case '}': case '(': case ')': case '[': case ']': case ';': case ',':
        case '?': case '^': case '~':
            next();
            return token = c;
        case '.':
            next();
            // A number cannot begin with a dot: .5 gives '.' and then the integer 5.
            if (cur() != '.') return token = '.';
            next();
            if (cur() != '.') error("invalid token '..'");
            next();
            return token = TK_VARPARAMS;
        case '&':
            next();
            if (cur() == '&') { next(); return token = TK_AND; }
            return token = '&';
        case '|':
            next();
            if (cur() == '|') { next(); return token = TK_OR; }
            return token = '|';
        case ':':
            next();
            if (cur() == ':') { next(); return token = TK_DOUBLE_COLON; }
            return token = ':';
        case '*':
            next();
            if (cur() == '=') { next(); return token = TK_MULEQ; }
            return token = '*';
        case '%':
            next();
            if (cur() == '=') { next(); return token = TK_MODEQ; }
            return token = '%';
        case '-':
            next();
            if (cur() == '=') { next(); return token = TK_MINUSEQ; }
            if (cur() == '-') { next(); return token = TK_MINUSMINUS; }
            return token = '-';
        case '+':
            next();
            if (cur() == '=') { next(); return token = TK_PLUSEQ; }
            if (cur() == '+') { next(); return token = TK_PLUSPLUS; }
            return token = '+';
        default:
            if (isdigit(c)) return token = readNumber();
            if (isalpha(c) || c == '_') return token = readIdentifier();
            if (iscntrl(c)) error("unexpected character(control)");
            // Any other character becomes a token with its own code, which leaves it to the caller
            // to accept or reject.
            next();
            return token = c;
        }
    }
}

int Lexer::readIdentifier() {
    svalue.clear();
    while (cur() != -1 && (isalnum(cur()) || cur() == '_')) { svalue += (char)cur(); next(); }
    auto it = keywords().find(svalue);
    // Only a whole word counts as a keyword: "format" is an identifier although it begins with
    // "for".
    return it != keywords().end() ? it->second : TK_IDENTIFIER;
}

// A code point past the last one UTF-8 encodes adds nothing.
void Lexer::appendUtf8(uint32_t cp) {
    if (cp < 0x80) svalue += (char)cp;
    else if (cp < 0x800) {
        // Two bytes carry 5 and 6 bits: 0xE9 becomes C3 A9.
        svalue += (char)(0xC0 | (cp >> 6));
        svalue += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
        svalue += (char)(0xE0 | (cp >> 12));
        svalue += (char)(0x80 | ((cp >> 6) & 0x3F));
        svalue += (char)(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        // Four bytes carry 3, 6, 6 and 6 bits: 0x1F600 becomes F0 9F 98 80.
        svalue += (char)(0xF0 | (cp >> 18));
        svalue += (char)(0x80 | ((cp >> 12) & 0x3F));
        svalue += (char)(0x80 | ((cp >> 6) & 0x3F));
        svalue += (char)(0x80 | (cp & 0x3F));
    }
}

// Reads both strings and character constants into svalue, starting on the opening quote. In
// verbatim mode backslashes and newlines are ordinary text.
int Lexer::readString(int delim, bool verbatim) {
    svalue.clear();
    next(); // opening quote
    for (;;) {
        int c = cur();
        if (c == -1) error("unfinished string");
        if (c == '\n' && !verbatim) error("newline in a constant");
        if (c == delim) {
            next();
            // A doubled quote stands for one quote in verbatim text: @"a""b" gives a"b.
            if (verbatim && cur() == delim) { svalue += (char)delim; next(); continue; }
            break;
        }
        if (c == '\\' && !verbatim) {
            next();
            int e = cur();
            switch (e) {
            case 'x': case 'u': case 'U': {
                next();
                int maxd = e == 'x' ? 2 : e == 'u' ? 4 : 8;
                if (cur() == -1 || !isxdigit(cur())) error("hexadecimal number expected");
                uint32_t v = 0;
                // The limit is a maximum, and fewer digits will do: "\x4g" gives the byte 4 and
                // then the letter g. Eight digits just fill the 32 bits of v.
                for (int n = 0; n < maxd && cur() != -1 && isxdigit(cur()); n++) {
                    int d = cur();
                    v = v * 16 + (uint32_t)(isdigit(d) ? d - '0' : (tolower(d) - 'a' + 10));
                    next();
                }
                if (e == 'x') svalue += (char)v;
                else appendUtf8(v);
                // The digits are already consumed, so this must bypass the next() that the
                // one-letter escapes share below.
                continue;
            }
            case 't': svalue += '\t'; break;
            case 'a': svalue += '\a'; break;
            case 'b': svalue += '\b'; break;
            case 'n': svalue += '\n'; break;
            case 'r': svalue += '\r'; break;
            case 'v': svalue += '\v'; break;
            case 'f': svalue += '\f'; break;
            // Puts a real NUL into svalue, so its length has to come from size() and not from a C
            // string function.
            case '0': svalue += '\0'; break;
            case '\\': svalue += '\\'; break;
            case '"': svalue += '"'; break;
            case '\'': svalue += '\''; break;
            default: error("unrecognised escaper char");
            }
            next();
            continue;
        }
        svalue += (char)c;
        next();
    }
    if (delim == '\'') {
        if (svalue.empty()) error("empty constant");
        // Counts bytes and not letters, so a character that takes two bytes in UTF-8 is too long.
        if (svalue.size() > 1) error("constant too long");
        // Going through signed char gives the same value on every platform: 'A' is 65 and '\xFF'
        // is -1.
        ivalue = (SQInteger)(signed char)svalue[0];
        return TK_INTEGER;
    }
    return TK_STRING_LITERAL;
}

// Returns TK_INTEGER with ivalue set or TK_FLOAT with fvalue set. A minus sign is not part of the
// number; lex() returns it as a token of its own.
int Lexer::readNumber() {
    std::string text;
    if (cur() == '0' && (peek() == 'x' || peek() == 'X')) {
        next(); next();
        uint32_t v = 0;
        int n = 0;
        while (cur() != -1 && isxdigit(cur())) {
            int d = cur();
            v = v * 16 + (uint32_t)(isdigit(d) ? d - '0' : (tolower(d) - 'a' + 10));
            n++;
            next();
        }
        // Leading zeros count as digits, so 0x000000001 is rejected. Eight digits fill all 32
        // bits, and 0xFFFFFFFF becomes -1.
        if (n > 8) error("too many digits for an Hex number");
        ivalue = (SQInteger)v;
        return TK_INTEGER;
    }
    // A leading zero makes an octal number only when an octal digit follows
    // it: 012 is 10, while 09 and 08.5 are decimal.
    if (cur() == '0' && peek() >= '0' && peek() <= '7') {
        next();
        uint32_t v = 0;
        while (cur() >= '0' && cur() <= '7') {
            v = v * 8 + (uint32_t)(cur() - '0');
            next();
        }
        // Catches a decimal digit after octal ones: 0128 stops at the 8 and fails instead of
        // splitting into two numbers.
        if (cur() != -1 && isdigit(cur())) error("invalid octal number");
        ivalue = (SQInteger)v;
        return TK_INTEGER;
    }
    bool isFloat = false;
    for (;;) {
        int c = cur();
        if (c != -1 && isdigit(c)) { text += (char)c; next(); continue; }
        if (c == '.') { isFloat = true; text += '.'; next(); continue; }
        if (c == 'e' || c == 'E') {
            isFloat = true;
            text += (char)c;
            next();
            // A sign is taken only right after the e, so 1e-3 is one number while 1-3 is three
            // tokens.
            if (cur() == '+' || cur() == '-') { text += (char)cur(); next(); }
            if (cur() == -1 || !isdigit(cur())) error("exponent expected");
            continue;
        }
        break;
    }
    if (isFloat) {
        // Parsed as a double and then narrowed to the 32-bit SQFloat, which rounds extra digits
        // away.
        fvalue = (SQFloat)strtod(text.c_str(), nullptr);
        return TK_FLOAT;
    }
    uint64_t v = 0;
    // text holds only digits here, as a dot or an exponent would have set isFloat. Overflow wraps
    // without an error and the low 32 bits are kept: 4294967295 becomes -1 and 4294967297 becomes
    // 1.
    for (char ch : text) v = v * 10 + (uint64_t)(ch - '0');
    ivalue = (SQInteger)(uint32_t)v;
    return TK_INTEGER;
}
