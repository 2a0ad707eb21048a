// nut: runs a Squirrel script with the base and io libraries.
//   nut FILE [ARGS...]
// print() goes to stdout, error() and error reports to stderr; ARGS arrive in
// vargv. Exit status 0 when the script ran, 1 on a compile or runtime error.
// A script that cannot be loaded also gets "Error [message]" on stdout, as
// the language's own shell prints it, so outputs compare line for line.

#include <sqstdlib.h>
#include <squirrel.h>

#include <cstdarg>
#include <cstdio>

namespace {

void printToStdout(HSQUIRRELVM, const SQChar *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stdout, fmt, args);
    va_end(args);
}

void printToStderr(HSQUIRRELVM, const SQChar *fmt, ...)
{
    std::fflush(stdout);
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
}

void printLoadError(const char *message)
{
    std::printf("Error [%s]\n", message);
}

int run(HSQUIRRELVM v, const char *path, int argc, char **argv)
{
    sqstd_seterrorhandlers(v);
    sq_pushroottable(v);
    if (SQ_FAILED(sqstd_register_iolib(v)))
        return 1;
    if (FILE *probe = std::fopen(path, "rb")) {
        std::fclose(probe);
    } else {
        std::fprintf(stderr, "nut: cannot open %s\n", path);
        printLoadError("cannot open the file");
        return 1;
    }
    // A compile error is reported by the compiler error handler.
    if (SQ_FAILED(sqstd_loadfile(v, path, SQTrue))) {
        const SQChar *message = nullptr;
        sq_getlasterror(v);
        if (SQ_SUCCEEDED(sq_getstring(v, -1, &message)))
            printLoadError(message);
        return 1;
    }
    sq_pushroottable(v);
    for (int i = 0; i < argc; ++i)
        sq_pushstring(v, argv[i], -1);
    if (SQ_FAILED(sq_call(v, 1 + argc, SQFalse, SQTrue)))
        return 1;
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: nut FILE [ARGS...]\n");
        return 2;
    }
    HSQUIRRELVM v = sq_open(1024);
    sq_setprintfunc(v, printToStdout, printToStderr);
    const int status = run(v, argv[1], argc - 2, argv + 2);
    sq_close(v);
    std::fflush(stdout);
    return status;
}
