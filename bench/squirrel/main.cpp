// squirrel-bench: runs each benchmark script of bench/squirrel/scripts under
// our `nut` and, when given, under another interpreter of the language, and
// prints the median wall time of each, the ratio (ours / theirs, below 1 is
// faster), the peak memory of each and the geometric mean of the ratios.
//   squirrel-bench [--ref "PROGRAM [ARGS]"] [--repeat N] [--nut PATH] [SCRIPT_DIR|SCRIPT...]
// Both runs of one script alternate, so that a change of machine load hits
// both; peak memory is the largest resident size of the interpreter's process. Their outputs must be equal; a difference or a failed run is
// reported and makes the exit status 1.

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;
    std::string output;
};

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Peak resident size of a traced child stopped at its exit, while its memory
// still exists. (The rusage of wait4 is no use here: it counts the memory of
// this process too, from before the child's exec.)
long peakOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Runs argv with stdout into a file, traced only so as to stop it at its exit
// and read its peak memory then.
Run runOnce(std::vector<std::string> argv, const std::filesystem::path &outFile)
{
    Run r;
    std::vector<char *> args;
    for (auto &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return r;
    if (pid == 0) {
        const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, 1) < 0 || ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) < 0)
            _exit(127);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    bool optionsSet = false;
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        int deliver = 0;
        if (!optionsSet && WSTOPSIG(status) == SIGTRAP) {
            // stopped after its exec
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, (void *)(long)(PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL));
            optionsSet = true;
        } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            r.peakKiB = peakOf(pid);
        } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
            // a wrapper script running the interpreter in its place
        } else {
            deliver = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, pid, nullptr, (void *)(long)deliver);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && !optionsSet)
        std::fprintf(stderr, "squirrel-bench: cannot run %s\n", args[0]);
    r.output = readFile(outFile);
    return r;
}

std::vector<std::string> splitWords(const std::string &s)
{
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    bool ok = true;
    double seconds = 0;
    long peakKiB = 0;
    std::string output;
};

// Median time and largest peak over the repeats of one engine.
Figures summarise(const std::vector<Run> &runs)
{
    Figures f;
    std::vector<double> times;
    for (const auto &r : runs) {
        f.ok = f.ok && r.ok;
        times.push_back(r.seconds);
        f.peakKiB = std::max(f.peakKiB, r.peakKiB);
        f.output = r.output;
    }
    f.seconds = median(times);
    return f;
}

void usage()
{
    std::fprintf(stderr,
                 "usage: squirrel-bench [--ref \"PROGRAM [ARGS]\"] [--repeat N] [--nut PATH] "
                 "[SCRIPT_DIR|SCRIPT...]\n");
}

}  // namespace

int main(int argc, char **argv)
{
    std::string nut = SQ_BENCH_NUT;
    std::vector<std::string> ref;
    int repeat = 3;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--ref" && i + 1 < argc) {
            ref = splitWords(argv[++i]);
        } else if (a == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--nut" && i + 1 < argc) {
            nut = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            usage();
            return 2;
        } else {
            inputs.push_back(a);
        }
    }
    if (inputs.empty())
        inputs.push_back(SQ_BENCH_SCRIPT_DIR);
    std::vector<std::filesystem::path> scripts;
    for (const auto &in : inputs) {
        if (std::filesystem::is_directory(in)) {
            for (const auto &entry : std::filesystem::directory_iterator(in))
                if (entry.path().extension() == ".nut")
                    scripts.push_back(entry.path());
        } else {
            scripts.push_back(in);
        }
    }
    std::sort(scripts.begin(), scripts.end());
    if (scripts.empty()) {
        std::fprintf(stderr, "squirrel-bench: no scripts\n");
        return 1;
    }
    const std::filesystem::path outFile =
        std::filesystem::temp_directory_path() / ("squirrel-bench-" + std::to_string(getpid()) + ".out");

    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("load average %.2f %.2f %.2f, median of %d runs\n", load[0], load[1], load[2], repeat);
    std::printf("%-22s %9s %9s %7s %9s %9s\n", "script", "ours s", "ref s", "ratio", "ours KiB", "ref KiB");
    bool allOk = true;
    double logSum = 0;
    int ratios = 0;
    for (const auto &path : scripts) {
        std::vector<Run> ours, theirs;
        for (int k = 0; k < repeat; ++k) {
            ours.push_back(runOnce({nut, path.string()}, outFile));
            if (!ref.empty()) {
                std::vector<std::string> cmd = ref;
                cmd.push_back(path.string());
                theirs.push_back(runOnce(cmd, outFile));
            }
        }
        const Figures a = summarise(ours);
        const std::string name = path.stem().string();
        if (ref.empty()) {
            std::printf("%-22s %9.3f %9s %7s %9ld %9s%s\n", name.c_str(), a.seconds, "-", "-", a.peakKiB, "-",
                        a.ok ? "" : "  FAILED");
            allOk = allOk && a.ok;
            continue;
        }
        const Figures b = summarise(theirs);
        const double ratio = b.seconds > 0 ? a.seconds / b.seconds : 0;
        const char *note = !a.ok ? "  FAILED" : !b.ok ? "  FAILED (ref)" : a.output != b.output ? "  OUTPUT DIFFERS" : "";
        allOk = allOk && *note == 0;
        std::printf("%-22s %9.3f %9.3f %7.2f %9ld %9ld%s\n", name.c_str(), a.seconds, b.seconds, ratio, a.peakKiB,
                    b.peakKiB, note);
        std::fflush(stdout);
        if (ratio > 0) {
            logSum += std::log(ratio);
            ++ratios;
        }
    }
    if (ratios > 0)
        std::printf("%-22s %9s %9s %7.2f\n", "geometric mean", "", "", std::exp(logSum / ratios));
    std::filesystem::remove(outFile);
    return allOk ? 0 : 1;
}
