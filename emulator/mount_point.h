#pragma once
// The folder the emulator mounts on, checked before anything is mounted.
#include <string>

namespace emu {

// Makes `path` ready to mount on: FUSE usable, the folder there (created when
// missing) and not already an emulator's mount. False with `error`.
bool mount_point_prepare(const std::string& path, std::string& error);

// True when the /proc/self/mountinfo text holds an emulator mounted at path
// (an absolute path with symbolic links resolved).
bool mount_table_has_emulator(const std::string& mountinfo, const std::string& path);

// True when an emulator is mounted at path now.
bool emulator_mounted_at(const std::string& path);

}  // namespace emu
