#pragma once
// The folder the emulator mounts on, checked before anything is mounted.
#include <string>

namespace emu {

// Makes `path` ready to mount on: FUSE usable, the folder there (created when
// missing). False with `error`.
bool mount_point_prepare(const std::string& path, std::string& error);

}  // namespace emu
