#pragma once
// The emulator's DeviceModel behind the device link, in process: the device
// drive "EMU" whose three files are the model's. Install with
// ModelPlatform::install(model); uninstall() restores the native platform.

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "device.h"
#include "device_model.h"
#include "platform.h"

struct ModelPlatform {
    static emu::DeviceModel *&model()
    {
        static emu::DeviceModel *current = nullptr;
        return current;
    }

    static emu::DeviceFile file_of(const char *path)
    {
        const std::string p = path;
        auto ends = [&p](const char *name) {
            return p.size() >= std::strlen(name) && p.compare(p.size() - std::strlen(name), std::string::npos, name) == 0;
        };
        return ends("CMD.CMD") ? emu::DeviceFile::Cmd : ends("DUMP.ROM") ? emu::DeviceFile::Dump : emu::DeviceFile::Driver;
    }

    static std::vector<PlatformVolume> volumes(const char *) { return {{"EMU", "N64DUMPER", true}}; }

    static int32_t read(const char *path, void *dest, uint32_t count, uint32_t offset)
    {
        long n = model()->read_file(file_of(path), offset, static_cast<uint8_t *>(dest), count);
        return n < 0 ? (n == -ENOENT ? -1 : 0) : int32_t(n);
    }

    static int32_t write(const char *path, const void *src, uint32_t count)
    {
        const emu::DeviceFile file = file_of(path);
        if (model()->open_file(file, true) < 0)
            return -1;
        long n = model()->write_file(file, 0, static_cast<const uint8_t *>(src), count);
        return n < 0 ? 0 : int32_t(n);
    }

    // Installs model as the device and runs discovery and the cartridge init.
    static bool install(emu::DeviceModel &device)
    {
        static const PlatformOps ops = {volumes, read, write};
        model() = &device;
        platform_ops_set(&ops);
        return find_device("c:") && init_cartridge() != 0;
    }

    static void uninstall()
    {
        platform_ops_set(nullptr);
        model() = nullptr;
    }
};
