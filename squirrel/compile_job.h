// One compilation of a script: its input, the stack budget of the recursive
// descent, its result or error.
#pragma once

#include "state.h"

#include <exception>
#include <string>

// The error of a script nested deeper than the stack budget allows.
extern const char *const kNestingTooDeep;

struct CompileJob {
    CompileJob(SQSharedState *s, const char *text, size_t n, const char *name, size_t budget)
        : ss(s), src(text), len(n), sourceName(name), stackBudget(budget) {}
    SQSharedState *ss;
    const char *src;
    size_t len;
    const char *sourceName;
    size_t stackBudget;
    std::string msg;
    int line = 0, column = 0;
    SQFuncProto *result = nullptr;
    std::exception_ptr failure; // out of memory, handed back to the caller's thread
};

// Compiles the job's script on the calling thread (compiler.cpp).
void runCompile(CompileJob &job);
