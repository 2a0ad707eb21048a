// Compiling a script nested deeper than the caller's stack allows: again on
// a thread of its own with a large stack.
#include "compiler.h"
#include "compile_job.h"

#include <utility>

#if __has_include(<pthread.h>)
#include <pthread.h>
#define SQ_COMPILER_THREAD 1
#endif

namespace {

// Nesting is limited by the C++ stack the recursive descent uses, not by a
// count: a frame's size varies with the build (sanitizers, optimisation), and
// scripts nest expressions, blocks and functions thousands deep. The budget
// leaves room on the smallest thread stack a host runs scripts on (1 MB); a
// script nested deeper is compiled again on a thread of its own whose stack
// takes tens of thousands of levels (its pages are used only as deep as the
// script goes).
const size_t kMaxCompilerStack = 640 * 1024;
const size_t kDeepCompilerThreadStack = 64u * 1024 * 1024;
const size_t kDeepCompilerStack = kDeepCompilerThreadStack - 1024 * 1024;

#ifdef SQ_COMPILER_THREAD
void *runCompileThread(void *arg) {
    CompileJob &job = *static_cast<CompileJob *>(arg);
    try {
        runCompile(job);
    } catch (...) {
        job.failure = std::current_exception();
    }
    return nullptr;
}

// Compiles on a thread with a large stack while the caller waits: the
// compiler touches nothing that belongs to the calling thread.
bool compileOnDeepStack(CompileJob &job) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_t thread;
    bool started = pthread_attr_setstacksize(&attr, kDeepCompilerThreadStack) == 0 &&
                   pthread_create(&thread, &attr, runCompileThread, &job) == 0;
    pthread_attr_destroy(&attr);
    if (!started) return false;
    pthread_join(thread, nullptr);
    if (job.failure) std::rethrow_exception(job.failure);
    return true;
}
#endif

} // namespace

SQFuncProto *compileScript(SQSharedState *ss, const char *src, size_t len, const char *sourceName,
                           std::string &msg, int &line, int &column) {
    CompileJob job{ss, src, len, sourceName, kMaxCompilerStack};
    runCompile(job);
#ifdef SQ_COMPILER_THREAD
    if (!job.result && job.msg == kNestingTooDeep) {
        CompileJob deep{ss, src, len, sourceName, kDeepCompilerStack};
        if (compileOnDeepStack(deep)) job = std::move(deep);
    }
#endif
    msg = job.msg;
    line = job.line;
    column = job.column;
    return job.result;
}
