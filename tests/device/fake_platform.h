#pragma once
// A stand-in for the operating system under the device link: a list of
// volumes and an in-memory file table that records every read and write.

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device.h"
#include "platform.h"

struct FakeAccess {
    bool write;
    std::string path;
    uint32_t count;
    uint32_t offset;
    const void* buffer;
};

struct FakePlatform {
    std::vector<PlatformVolume> volumes;
    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> refused;             // paths that cannot be opened or created
    std::map<std::string, int32_t> read_limit; // a device that delivers fewer bytes
    uint64_t volume = 0;                       // the file system now at every root
    std::vector<FakeAccess> log;

    static FakePlatform& get()
    {
        static FakePlatform fake;
        return fake;
    }

    static std::vector<PlatformVolume> volumes_list(const char*) { return get().volumes; }

    static int32_t file_read(const char* path, void* dest, uint32_t count, uint32_t offset)
    {
        FakePlatform& fake = get();
        fake.log.push_back({false, path, count, offset, dest});
        auto file = fake.files.find(path);
        if (fake.refused.count(path) || file == fake.files.end())
            return -1;
        uint64_t size = file->second.size();
        uint32_t n = offset >= size ? 0 : uint32_t(std::min<uint64_t>(count, size - offset));
        auto limit = fake.read_limit.find(path);
        if (limit != fake.read_limit.end())
            n = std::min<uint32_t>(n, uint32_t(limit->second));
        if (n > 0)
            std::memcpy(dest, file->second.data() + offset, n);
        return int32_t(n);
    }

    static int32_t file_write(const char* path, const void* src, uint32_t count)
    {
        FakePlatform& fake = get();
        fake.log.push_back({true, path, count, 0, src});
        if (fake.refused.count(path))
            return -1;
        const uint8_t* bytes = static_cast<const uint8_t*>(src);
        fake.files[path].assign(bytes, bytes + count);
        return int32_t(count);
    }

    static bool volume_id(const char*, uint64_t& id)
    {
        id = get().volume;
        return true;
    }

    static int32_t file_overwrite(const char* path, const void* src, uint32_t count, uint64_t volume)
    {
        FakePlatform& fake = get();
        if (fake.files.count(path) == 0 || (volume != 0 && volume != fake.volume))
            return -1; // never created; never written on another volume
        return file_write(path, src, count);
    }

    std::vector<FakeAccess> writes() const
    {
        std::vector<FakeAccess> out;
        for (const FakeAccess& access : log)
            if (access.write)
                out.push_back(access);
        return out;
    }
};

// Installs the fake with an empty state and a device drive at root "DRV".
class FakePlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const PlatformOps ops = {FakePlatform::volumes_list, FakePlatform::file_read,
                                        FakePlatform::file_write, FakePlatform::volume_id,
                                        FakePlatform::file_overwrite};
        fake() = FakePlatform();
        platform_ops_set(&ops);
        std::memset(&device_drive_state, 0, sizeof device_drive_state);
        std::strcpy(device_drive_state.root_path, "DRV");
        fake().files[path_of("CMD.CMD")]; // every device drive has one
    }
    void TearDown() override { platform_ops_set(nullptr); }

    static FakePlatform& fake() { return FakePlatform::get(); }
    static std::string path_of(const char* name) { return device_file_path(name); }
    static std::vector<uint8_t>& cmd_file() { return fake().files[path_of("CMD.CMD")]; }
};
