// Characters to tokens for the script compiler.
#pragma once

#include "state.h"

#include <string>

enum Token {
    TK_EOS = 0,
    TK_IDENTIFIER = 256, TK_STRING_LITERAL, TK_INTEGER, TK_FLOAT,
    TK_BASE, TK_DELETE, TK_EQ, TK_NE, TK_LE, TK_GE, TK_SWITCH, TK_ARROW, TK_AND, TK_OR,
    TK_IF, TK_ELSE, TK_WHILE, TK_BREAK, TK_FOR, TK_DO, TK_NULL, TK_FOREACH, TK_IN,
    TK_NEWSLOT, TK_MODULO, TK_LOCAL, TK_CLONE, TK_FUNCTION, TK_RETURN, TK_TYPEOF, TK_UMINUS,
    TK_PLUSEQ, TK_MINUSEQ, TK_CONTINUE, TK_YIELD, TK_TRY, TK_CATCH, TK_THROW, TK_SHIFTL,
    TK_SHIFTR, TK_RESUME, TK_DOUBLE_COLON, TK_CASE, TK_DEFAULT, TK_THIS, TK_PLUSPLUS,
    TK_MINUSMINUS, TK_3WAYSCMP, TK_USHIFTR, TK_CLASS, TK_EXTENDS, TK_CONSTRUCTOR,
    TK_INSTANCEOF, TK_VARPARAMS, TK___LINE__, TK___FILE__, TK_TRUE, TK_FALSE, TK_MULEQ,
    TK_DIVEQ, TK_MODEQ, TK_ATTR_OPEN, TK_ATTR_CLOSE, TK_STATIC, TK_ENUM, TK_CONST, TK_RAWCALL
};

// Raised (as a C++ exception) for every compile error; carries the message.
struct CompileError {
    std::string msg;
    int line;
    int column; // -1: where the lexer stands
};

class Lexer {
public:
    Lexer(const char *src, size_t len);
    int lex();                 // next token; also sets prevToken
    int token = 0;
    int prevToken = 0;         // '\n' when a newline preceded the current token
    int line = 1;
    int column = 0;
    int tokenLine = 1;
    std::string svalue;        // identifier or string literal text
    SQInteger ivalue = 0;
    SQFloat fvalue = 0;
    [[noreturn]] void error(const std::string &msg);
    static const char *tokenText(int tok);

private:
    const char *src_;
    size_t len_;
    size_t pos_ = 0;
    int cur() const { return pos_ < len_ ? (unsigned char)src_[pos_] : -1; }
    int peek(size_t k = 1) const { return pos_ + k < len_ ? (unsigned char)src_[pos_ + k] : -1; }
    void next();
    int readString(int delim, bool verbatim);
    int readNumber();
    int readIdentifier();
    void blockComment();
    void appendUtf8(uint32_t cp);
};
