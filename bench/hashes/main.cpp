// n64-hash-bench: what the dump's checksums cost in wall time. A 64 MiB
// image is handed to a hasher in 1 MiB steps at the device's rate, as a
// dump's reads hand it over, and the time from the first step to the
// digest is taken, for the dump's hasher (CRC32, MD5, SHA-1, SHA-256 on two
// threads) and for the one the dump had before (CRC32 and SHA-1 on one
// thread, SHA-1 from Qt). At a USB rate the hashing hides behind the
// reads; at full speed it is the hasher's own pace.
//   n64-hash-bench [--rate BYTES_PER_S] [--size MIB] [--repeat N]
// Without --rate the steps come as fast as they can.

#include <QCryptographicHash>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ops/dump_hasher.h"
#include "ops/fill_follower.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t STEP = 1 << 20; // the device link's read step

// The dump's hasher before MD5 and SHA-256: CRC32 and Qt's SHA-1 on one thread.
class TwoHashes
{
public:
    explicit TwoHashes(const uint8_t *buffer)
        : buffer(buffer)
        , follower([this](size_t from, size_t to) {
            crc = uint32_t(crc32(crc, this->buffer + from, uInt(to - from)));
            sha1.addData(reinterpret_cast<const char *>(this->buffer + from), int(to - from));
        })
    {
    }
    void filled(size_t to) { follower.filled(to); }
    QByteArray finish()
    {
        follower.finish();
        return sha1.result();
    }

private:
    const uint8_t *const buffer;
    uint32_t crc = uint32_t(crc32(0L, Z_NULL, 0));
    QCryptographicHash sha1{QCryptographicHash::Sha1};
    FillFollower follower;
};

// Seconds from the first step to the digest; the steps come at rate bytes
// per second (0: at once), each once its bytes would have arrived.
template <class Hasher> double run(const std::vector<uint8_t> &image, double rate)
{
    const Clock::time_point start = Clock::now();
    Hasher hasher(image.data());
    for (size_t to = STEP; to <= image.size(); to += STEP) {
        if (rate > 0)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(double(to) / rate)));
        hasher.filled(to);
    }
    hasher.finish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    double rate = 0;
    size_t mib = 64;
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rate" && i + 1 < argc)
            rate = std::strtod(argv[++i], nullptr);
        else if (arg == "--size" && i + 1 < argc)
            mib = size_t(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--repeat" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: n64-hash-bench [--rate BYTES_PER_S] [--size MIB] [--repeat N]\n");
            return 2;
        }
    }
    std::vector<uint8_t> image(mib * STEP);
    uint32_t x = 1;
    for (uint8_t &b : image) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }

    std::vector<double> before, now;
    for (int r = 1; r <= repeat; ++r) { // interleaved, so a drift of the machine meets both alike
        before.push_back(run<TwoHashes>(image, rate));
        now.push_back(run<DumpHasher>(image, rate));
        std::printf("run %d: CRC32+SHA-1 %.3f s, CRC32+MD5+SHA-1+SHA-256 %.3f s\n", r, before.back(), now.back());
    }
    const double arrival = rate > 0 ? double(image.size()) / rate : 0;
    std::printf("%zu MiB in 1 MiB steps at %s", mib, rate > 0 ? "" : "full speed");
    if (rate > 0)
        std::printf("%.0f bytes/s (the last step arrives at %.3f s)", rate, arrival);
    std::printf(", %u cores\n", std::thread::hardware_concurrency());
    std::printf("median: CRC32+SHA-1 %.3f s, the four hashes %.3f s: %.4f x (goal at a USB rate: at most 1.01)\n",
                median(before), median(now), median(now) / median(before));
    if (rate > 0)
        std::printf("digest after the last step: CRC32+SHA-1 %.0f ms, the four hashes %.0f ms\n",
                    (median(before) - arrival) * 1000, (median(now) - arrival) * 1000);
    return 0;
}
