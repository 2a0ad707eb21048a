// emulator-mount-bench: how long the device emulator takes from start to a
// mounted drive whose first MiB of ROM can be read, and how much memory it
// holds for the image, for a large image.
//   emulator-mount-bench [--size MIB] [--repeat N] [--emulator PATH]
// Prints one line per run and the best time; the resident size is read from
// /proc once the first MiB has been read.

#include "mount_point.h"
#include "rom_builder.h"
#include "rom_image.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

long resident_kib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    long kib = 0;
};

Run run_once(const std::string& emulator, const std::string& image, const std::string& mount, size_t size) {
    Run run;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        execl(emulator.c_str(), "n64-device-emu", mount.c_str(), "--rom", image.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Ready once the first MiB of the window reads back as the image.
    std::vector<char> first(1 << 20), expected(first.size());
    std::ifstream(image, std::ios::binary).read(expected.data(), std::streamsize(std::min(size, expected.size())));
    for (int tries = 0; tries < 3000 && !run.ok; ++tries) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return run;  // it ended without mounting
        if (emu::emulator_mounted_at(mount)) {
            const int fd = open((mount + "/DUMP.ROM").c_str(), O_RDONLY);
            const ssize_t got = fd >= 0 ? pread(fd, first.data(), first.size(), 0) : -1;
            if (fd >= 0)
                close(fd);
            run.ok = got == ssize_t(first.size()) && first == expected;
        }
        if (!run.ok)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.kib = resident_kib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    size_t mib = 64;
    int repeat = 3;
    std::string emulator = N64_DEVICE_EMU;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0)
            mib = std::strtoul(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--repeat") == 0)
            repeat = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--emulator") == 0)
            emulator = argv[i + 1];
    }
    if (mib < 1 || mib > 252 || repeat < 1) {
        std::fprintf(stderr, "usage: emulator-mount-bench [--size MIB (1-252)] [--repeat N] [--emulator PATH]\n");
        return 2;
    }

    const fs::path dir = fs::temp_directory_path() / ("emulator-mount-bench." + std::to_string(getpid()));
    fs::create_directories(dir / "mnt");
    const std::string image = (dir / "big.z64").string();
    emu::RomSpec spec;
    spec.size = uint32_t(mib << 20);
    std::vector<uint8_t> rom;
    std::string error;
    if (!emu::rom_build(spec, rom, error) || !emu::file_write_atomic(image, rom, error)) {
        std::fprintf(stderr, "emulator-mount-bench: %s\n", error.c_str());
        return 1;
    }
    rom.clear();
    rom.shrink_to_fit();

    int status = 0;
    double best = 0;
    for (int r = 0; r < repeat; ++r) {
        const Run run = run_once(emulator, image, (dir / "mnt").string(), mib << 20);
        if (!run.ok) {
            std::printf("run %d: the emulator did not serve the image\n", r + 1);
            status = 1;
            continue;
        }
        std::printf("run %d: %zu MiB image mounted and readable in %.3f s, resident %.1f MiB (%.2f x the image)\n",
                    r + 1, mib, run.seconds, run.kib / 1024.0, run.kib / 1024.0 / double(mib));
        if (best == 0 || run.seconds < best)
            best = run.seconds;
    }
    if (best > 0)
        std::printf("best: %.3f s\n", best);
    fs::remove_all(dir);
    return status;
}
