// Script source to a function prototype.
#pragma once

#include "state.h"

#include <string>

// Text listing of a prototype and its nested prototypes, for debugging.
std::string sqDisassemble(const SQFuncProto *p);

// Compiles a whole script into the prototype of its main function. On a
// compile error returns null and fills msg/line/column.
SQFuncProto *compileScript(SQSharedState *ss, const char *src, size_t len, const char *sourceName,
                           std::string &msg, int &line, int &column);
