/*
 * Routes a command's log lines between stdout and stderr. CliLog prints lines as they arrive
 * unless quiet or data mode holds them back, and remembers those since the last progress. finish
 * uses that memory to repeat a failure's lines on stderr, so it must be called last.
 */
#include "cli/cli_log.h"

#include <cstdio>
#include <cstring>

#include "device/device.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

bool stdout_is_stderr()
{
#ifdef _WIN32
    return false;
#else
    struct stat out {};
    struct stat err {};
    // Equal device and inode numbers mean one file, as after 2>&1; a failed fstat counts as
    // different files.
    return fstat(fileno(stdout), &out) == 0 && fstat(fileno(stderr), &err) == 0 && out.st_dev == err.st_dev &&
           out.st_ino == err.st_ino;
#endif
}

void print_transfer(const char *what, const char *path, uint32_t offset, uint32_t count, int32_t moved)
{
    const char *name = path;
    for (const char *c = path; *c; ++c)
        if (*c == '/' || *c == '\\')
            name = c + 1;
    std::fprintf(stdout, "device: %s %s at 0x%X: %d of %u bytes\n", what, name, unsigned(offset), int(moved),
                 unsigned(count));
    std::fflush(stdout);
}

} // namespace

void cli_trace_transfers()
{
    device_trace_set(print_transfer);
}

CliLog::CliLog(const CliArgs &args) : quiet(args.quiet), sameFile(stdout_is_stderr()) {}

void CliLog::line(const QString &text)
{
    if (!quiet && !data)
        cli_out(text);
    sinceProgress << text;
    last = text;
}

void CliLog::progressed()
{
    sinceProgress.clear();
}

int CliLog::finish(int status)
{
    const bool failed = status != CLI_OK;
    if (failed && (quiet || data || !sameFile)) {
        for (const QString &text : sinceProgress)
            cli_err(text);
    }
    // Skipped when the failure lines above already put this line into the same file.
    if (quiet && !data && !last.isEmpty() && !(failed && sameFile))
        cli_out(last);
    sinceProgress.clear();
    last.clear();
    return status;
}
