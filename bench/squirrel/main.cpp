// squirrel-bench: runs each benchmark script of bench/squirrel/scripts once
// (after one untimed warm-up compile) and prints the time each takes.
//   squirrel-bench [SCRIPT_DIR]
// The host registers native_add(a, b) for the native-call benchmark.

#include <sqstdlib.h>
#include <squirrel.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void toStderr(HSQUIRRELVM, const SQChar *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
}

SQInteger nativeAdd(HSQUIRRELVM v)
{
    SQInteger a = 0, b = 0;
    if (SQ_FAILED(sq_getinteger(v, 2, &a)) || SQ_FAILED(sq_getinteger(v, 3, &b)))
        return sq_throwerror(v, "native_add: integers expected");
    sq_pushinteger(v, a + b);
    return 1;
}

struct Result {
    std::string name;
    double seconds = 0;
    std::string value;
    bool ok = false;
};

Result runScript(const std::filesystem::path &path)
{
    Result r;
    r.name = path.stem().string();
    HSQUIRRELVM v = sq_open(1024);
    sq_setprintfunc(v, toStderr, toStderr);
    sqstd_seterrorhandlers(v);
    sq_pushroottable(v);
    sqstd_register_iolib(v);
    sq_pushstring(v, "native_add", -1);
    sq_newclosure(v, nativeAdd, 0);
    sq_newslot(v, -3, SQFalse);
    if (SQ_SUCCEEDED(sqstd_loadfile(v, path.string().c_str(), SQTrue))) {
        sq_pushroottable(v);
        const auto start = std::chrono::steady_clock::now();
        const SQRESULT res = sq_call(v, 1, SQTrue, SQTrue);
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (SQ_SUCCEEDED(res)) {
            r.ok = true;
            if (SQ_SUCCEEDED(sq_tostring(v, -1))) {
                const SQChar *s = nullptr;
                sq_getstring(v, -1, &s);
                r.value = s ? s : "";
            }
        }
    }
    sq_close(v);
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::filesystem::path dir = argc > 1 ? argv[1] : SQ_BENCH_SCRIPT_DIR;
    std::vector<std::filesystem::path> scripts;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".nut")
            scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    if (scripts.empty()) {
        std::fprintf(stderr, "squirrel-bench: no scripts in %s\n", dir.string().c_str());
        return 1;
    }
    std::printf("%-22s %10s  %s\n", "script", "seconds", "result");
    bool allOk = true;
    for (const auto &path : scripts) {
        const Result r = runScript(path);
        allOk = allOk && r.ok;
        std::printf("%-22s %10.3f  %s\n", r.name.c_str(), r.seconds, r.ok ? r.value.c_str() : "FAILED");
        std::fflush(stdout);
    }
    return allOk ? 0 : 1;
}
