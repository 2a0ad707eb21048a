// n64-device-emu: mounts the emulated dumper device as a folder holding
// CMD.CMD, DUMP.ROM and K-DRIVER.DMP. One request at a time, direct I/O on
// every file, so each read and write reaches the DeviceModel at once and in order.
#define FUSE_USE_VERSION 31

#include "device_model.h"
#include "option_parse.h"
#include "rom_image.h"

#include <fuse.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

namespace {

constexpr const char* SUBTYPE = "n64-device-emu";

struct Options {
    std::string mountpoint;
    std::string rom_path;
    std::string label = "N64DUMPER";
    uint64_t rate = 0;  // bytes per second, 0 = unlimited
    bool daemon = false;
    bool verbose = false;
    emu::DeviceConfig device;
};

struct Mount {
    emu::DeviceModel* model;
    uint64_t rate;
    std::chrono::steady_clock::time_point free_at{};  // when the link is idle again
    time_t plugged_in = time(nullptr);  // shown as every file's time
};

struct FileEntry {
    const char* name;
    emu::DeviceFile file;
};

const FileEntry FILES[] = {
    {"CMD.CMD", emu::DeviceFile::Cmd},
    {"DUMP.ROM", emu::DeviceFile::Dump},
    {"K-DRIVER.DMP", emu::DeviceFile::Driver},
};

Mount& mount_state() {
    return *static_cast<Mount*>(fuse_get_context()->private_data);
}

bool find_file(const char* path, emu::DeviceFile& file) {
    for (const auto& entry : FILES) {
        if (path[0] == '/' && std::strcmp(path + 1, entry.name) == 0) {
            file = entry.file;
            return true;
        }
    }
    return false;
}

// After a request that pulled the plug, leave the loop: main() unmounts.
int finish(int result) {
    if (!mount_state().model->present())
        fuse_exit(fuse_get_context()->fuse);
    return result;
}

// A slow link: each transfer occupies the link for count / rate seconds.
void throttle(size_t count) {
    Mount& m = mount_state();
    if (m.rate == 0 || count == 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    const auto start = std::max(now, m.free_at);
    m.free_at = start + std::chrono::microseconds(count * 1000000ull / m.rate);
    std::this_thread::sleep_until(m.free_at);
}

void* emu_init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    // No caching anywhere: sizes and contents change with every command.
    cfg->direct_io = 1;
    cfg->kernel_cache = 0;
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    if (conn->capable & FUSE_CAP_ATOMIC_O_TRUNC)
        conn->want |= FUSE_CAP_ATOMIC_O_TRUNC;
    // Requests must arrive one by one in file order for the window to walk.
    conn->want &= ~(FUSE_CAP_ASYNC_READ | FUSE_CAP_ASYNC_DIO);
    return fuse_get_context()->private_data;
}

int emu_getattr(const char* path, struct stat* st, struct fuse_file_info*) {
    std::memset(st, 0, sizeof *st);
    st->st_uid = getuid();
    st->st_gid = getgid();
    st->st_atime = st->st_mtime = st->st_ctime = mount_state().plugged_in;
    if (std::strcmp(path, "/") == 0) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    emu::DeviceFile file;
    if (!find_file(path, file) || !mount_state().model->present())
        return -ENOENT;
    st->st_mode = S_IFREG | 0644;
    st->st_nlink = 1;
    st->st_size = static_cast<off_t>(mount_state().model->file_size(file));
    return 0;
}

int emu_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, struct fuse_file_info*,
                enum fuse_readdir_flags) {
    if (std::strcmp(path, "/") != 0)
        return -ENOENT;
    fill(buf, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    fill(buf, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    if (mount_state().model->present())
        for (const auto& entry : FILES)
            fill(buf, entry.name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    return 0;
}

int emu_open(const char* path, struct fuse_file_info* fi) {
    emu::DeviceFile file;
    if (!find_file(path, file))
        return -ENOENT;
    fi->direct_io = 1;
    fi->keep_cache = 0;
    return finish(mount_state().model->open_file(file, (fi->flags & O_TRUNC) != 0));
}

int emu_truncate(const char* path, off_t size, struct fuse_file_info*) {
    emu::DeviceFile file;
    if (!find_file(path, file))
        return -ENOENT;
    if (size < 0)
        return -EINVAL;
    return finish(mount_state().model->truncate_file(file, static_cast<uint64_t>(size)));
}

int emu_read(const char* path, char* buf, size_t size, off_t offset, struct fuse_file_info*) {
    emu::DeviceFile file;
    if (!find_file(path, file))
        return -ENOENT;
    const long n = mount_state().model->read_file(file, static_cast<uint64_t>(offset),
                                                  reinterpret_cast<uint8_t*>(buf), size);
    if (n > 0)
        throttle(static_cast<size_t>(n));
    return finish(static_cast<int>(n));
}

int emu_write(const char* path, const char* buf, size_t size, off_t offset, struct fuse_file_info*) {
    emu::DeviceFile file;
    if (!find_file(path, file))
        return -ENOENT;
    const long n = mount_state().model->write_file(file, static_cast<uint64_t>(offset),
                                                   reinterpret_cast<const uint8_t*>(buf), size);
    if (n > 0)
        throttle(static_cast<size_t>(n));
    return finish(static_cast<int>(n));
}

// The client flushes every CMD.CMD write; whatever write() accepted has
// already been carried out, so there is nothing left to flush.
int emu_fsync(const char*, int, struct fuse_file_info*) {
    return 0;
}

// touch and shell redirections set times; the device has none to keep.
int emu_utimens(const char* path, const struct timespec*, struct fuse_file_info*) {
    emu::DeviceFile file;
    return find_file(path, file) && mount_state().model->present() ? 0 : -ENOENT;
}

struct fuse_operations make_operations() {
    struct fuse_operations ops;
    std::memset(&ops, 0, sizeof ops);
    ops.init = emu_init;
    ops.getattr = emu_getattr;
    ops.readdir = emu_readdir;
    ops.open = emu_open;
    ops.truncate = emu_truncate;
    ops.read = emu_read;
    ops.write = emu_write;
    ops.fsync = emu_fsync;
    ops.utimens = emu_utimens;
    return ops;
}

void usage(FILE* out) {
    std::fprintf(out,
        "Usage: n64-device-emu MOUNTPOINT [options]\n"
        "Mounts an emulated N64 dumper device (CMD.CMD, DUMP.ROM, K-DRIVER.DMP) at MOUNTPOINT\n"
        "and serves it until SIGINT or SIGTERM, then unmounts.\n\n"
        "Cartridge:\n"
        "  --rom FILE              ROM image (.z64, .v64 or .n64; order found from the first bytes)\n"
        "  --save-type TYPE        none|sram|eeprom4k|eeprom16k|flashram (default none)\n"
        "  --save FILE             save memory file: loaded when it exists, rewritten on every change\n"
        "Device:\n"
        "  --firmware NAME         running application release (default N64_PCB03_FW300)\n"
        "  --bootloader X2|X3      start in the bootloader BOOT_N64X2 or BOOT_N64X3\n"
        "  --bootloader-id X2|X3   bootloader identity without starting in it (default X3)\n"
        "  --key HEX               device key, 16 hex digits (default A53C960F5AC369F0)\n"
        "  --label TEXT            volume label / source name (default N64DUMPER)\n"
        "  --reboot-delay MS       restart time during which every access fails (default 1500)\n"
        "  --rate BYTES_PER_S      limit the transfer rate (default unlimited)\n"
        "Faults:\n"
        "  --fail-reads-after N    reads of DUMP.ROM fail after N bytes served\n"
        "  --unplug-after-bytes N  the drive vanishes after N bytes of DUMP.ROM served\n"
        "  --unplug-after-commands N  the drive vanishes after N commands carried out\n"
        "  --bad-bank J            the checksum of flash bank J (0-17) never matches\n"
        "  --never-bootloader      restarts never enter the bootloader\n"
        "Other:\n"
        "  --daemon                return once mounted and keep serving in the background\n"
        "  -v, --verbose           log every command carried out on stderr\n"
        "  -h, --help              show this help\n");
}

bool parse_key(const std::string& text, std::array<uint8_t, 8>& key) {
    if (text.size() != 16)
        return false;
    for (size_t i = 0; i < 8; ++i) {
        const std::string pair = text.substr(2 * i, 2);
        char* end = nullptr;
        const unsigned long byte = std::strtoul(pair.c_str(), &end, 16);
        if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0])))
            return false;
        key[i] = static_cast<uint8_t>(byte);
    }
    return true;
}

bool parse_bootloader(const std::string& text, std::string& name) {
    if (text != "X2" && text != "X3")
        return false;
    name = "BOOT_N64" + text;
    return true;
}

// Returns -1 to go on, otherwise the exit status.
int parse_options(int argc, char** argv, Options& options) {
    enum {
        OPT_ROM = 1000, OPT_SAVE_TYPE, OPT_SAVE, OPT_FIRMWARE, OPT_BOOTLOADER, OPT_BOOTLOADER_ID, OPT_KEY,
        OPT_LABEL, OPT_REBOOT_DELAY, OPT_RATE, OPT_FAIL_READS, OPT_UNPLUG_BYTES, OPT_UNPLUG_COMMANDS,
        OPT_BAD_BANK, OPT_NEVER_BOOTLOADER, OPT_DAEMON
    };
    static const struct option long_options[] = {
        {"rom", required_argument, nullptr, OPT_ROM},
        {"save-type", required_argument, nullptr, OPT_SAVE_TYPE},
        {"save", required_argument, nullptr, OPT_SAVE},
        {"firmware", required_argument, nullptr, OPT_FIRMWARE},
        {"bootloader", required_argument, nullptr, OPT_BOOTLOADER},
        {"bootloader-id", required_argument, nullptr, OPT_BOOTLOADER_ID},
        {"key", required_argument, nullptr, OPT_KEY},
        {"label", required_argument, nullptr, OPT_LABEL},
        {"reboot-delay", required_argument, nullptr, OPT_REBOOT_DELAY},
        {"rate", required_argument, nullptr, OPT_RATE},
        {"fail-reads-after", required_argument, nullptr, OPT_FAIL_READS},
        {"unplug-after-bytes", required_argument, nullptr, OPT_UNPLUG_BYTES},
        {"unplug-after-commands", required_argument, nullptr, OPT_UNPLUG_COMMANDS},
        {"bad-bank", required_argument, nullptr, OPT_BAD_BANK},
        {"never-bootloader", no_argument, nullptr, OPT_NEVER_BOOTLOADER},
        {"daemon", no_argument, nullptr, OPT_DAEMON},
        {"verbose", no_argument, nullptr, 'v'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    auto bad = [](const char* what, const char* value) {
        std::fprintf(stderr, "n64-device-emu: invalid %s: %s\n", what, value ? value : "");
        return 2;
    };
    emu::DeviceConfig& dev = options.device;
    uint64_t n = 0;
    int c;
    while ((c = getopt_long(argc, argv, "vh", long_options, nullptr)) != -1) {
        switch (c) {
        case OPT_ROM: options.rom_path = optarg; break;
        case OPT_SAVE_TYPE:
            if (!emu::save_type_parse(optarg, dev.save_type)) return bad("save type", optarg);
            break;
        case OPT_SAVE: dev.save_path = optarg; break;
        case OPT_FIRMWARE:
            if (!emu::firmware_name_valid(optarg)) return bad("firmware name (N64_PCB03_FW and digits)", optarg);
            dev.firmware = optarg;
            break;
        case OPT_BOOTLOADER:
            if (!parse_bootloader(optarg, dev.bootloader)) return bad("bootloader (X2 or X3)", optarg);
            dev.start_in_bootloader = true;
            break;
        case OPT_BOOTLOADER_ID:
            if (!parse_bootloader(optarg, dev.bootloader)) return bad("bootloader (X2 or X3)", optarg);
            break;
        case OPT_KEY:
            if (!parse_key(optarg, dev.key)) return bad("key (16 hex digits)", optarg);
            break;
        case OPT_LABEL:
            if (!*optarg) return bad("label", optarg);
            options.label = optarg;
            break;
        case OPT_REBOOT_DELAY:
            if (!emu::option_parse_unsigned(optarg, n) || n > 600000) return bad("reboot delay", optarg);
            dev.reboot_delay_ms = static_cast<int>(n);
            break;
        case OPT_RATE:
            if (!emu::option_parse_unsigned(optarg, options.rate)) return bad("rate", optarg);
            break;
        case OPT_FAIL_READS:
            if (!emu::option_parse_unsigned(optarg, n)) return bad("byte count", optarg);
            dev.fail_reads_after = static_cast<int64_t>(n);
            break;
        case OPT_UNPLUG_BYTES:
            if (!emu::option_parse_unsigned(optarg, n)) return bad("byte count", optarg);
            dev.unplug_after_bytes = static_cast<int64_t>(n);
            break;
        case OPT_UNPLUG_COMMANDS:
            if (!emu::option_parse_unsigned(optarg, n)) return bad("command count", optarg);
            dev.unplug_after_commands = static_cast<int64_t>(n);
            break;
        case OPT_BAD_BANK:
            if (!emu::option_parse_unsigned(optarg, n) || n >= emu::FLASH_BANKS) return bad("bank (0-17)", optarg);
            dev.bad_bank = static_cast<int>(n);
            break;
        case OPT_NEVER_BOOTLOADER: dev.never_bootloader = true; break;
        case OPT_DAEMON: options.daemon = true; break;
        case 'v': options.verbose = true; break;
        case 'h': usage(stdout); return 0;
        default: usage(stderr); return 2;
        }
    }
    if (optind + 1 != argc) {
        usage(stderr);
        return 2;
    }
    options.mountpoint = argv[optind];
    return -1;
}

// fsname goes through libfuse's option parser, where ',' separates options
// and '\' escapes.
std::string escape_option(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ',' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int status = parse_options(argc, argv, options);
    if (status >= 0)
        return status;

    if (!options.rom_path.empty()) {
        std::string error;
        if (!emu::file_read_all(options.rom_path, options.device.rom, error)) {
            std::fprintf(stderr, "n64-device-emu: %s\n", error.c_str());
            return 1;
        }
        emu::rom_order_convert(options.device.rom, emu::rom_order_detect(options.device.rom));
    }

    // A daemon changes to "/", and unmounting names the mount point again
    // at the end: neither path may depend on the folder we started in.
    for (std::string* path : {&options.device.save_path, &options.mountpoint}) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(*path, ec);
        if (!path->empty() && !ec)
            *path = absolute.lexically_normal().string();
    }

    if (!options.device.save_path.empty() && options.device.save_type == emu::SaveType::None)
        std::fprintf(stderr, "n64-device-emu: --save has no effect without --save-type\n");

    emu::DeviceModel model(options.device);
    std::string error;
    if (!model.load_save(error)) {
        std::fprintf(stderr, "n64-device-emu: %s\n", error.c_str());
        return 1;
    }
    if (options.verbose)
        model.set_logger([](const std::string& line) { std::fprintf(stderr, "n64-device-emu: %s\n", line.c_str()); });

    if (access("/dev/fuse", R_OK | W_OK) != 0) {
        std::fprintf(stderr, "n64-device-emu: /dev/fuse is missing or not accessible (%s); "
                             "FUSE is needed to mount the device\n", std::strerror(errno));
        return 1;
    }

    // One command should be enough to try the device: a missing mount
    // folder is created (it stays behind afterwards, like any mount point).
    if (::mkdir(options.mountpoint.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "n64-device-emu: cannot create %s: %s\n", options.mountpoint.c_str(), std::strerror(errno));
        return 1;
    }

    const std::string mount_options = "fsname=" + escape_option(options.label) + ",subtype=" + SUBTYPE;
    char arg0[] = "n64-device-emu";
    char arg1[] = "-o";
    std::string arg2 = mount_options;
    char* fuse_argv[] = {arg0, arg1, &arg2[0], nullptr};
    struct fuse_args args = FUSE_ARGS_INIT(3, fuse_argv);

    Mount state{&model, options.rate};
    const struct fuse_operations ops = make_operations();
    struct fuse* fuse = fuse_new(&args, &ops, sizeof ops, &state);
    if (!fuse)
        return 1;
    if (fuse_mount(fuse, options.mountpoint.c_str()) != 0) {
        fuse_destroy(fuse);
        return 1;
    }
    // A shell starts background jobs with SIGINT ignored, and libfuse keeps
    // an ignored signal ignored: SIGINT and SIGTERM must always unmount.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (fuse_daemonize(options.daemon ? 0 : 1) != 0 || fuse_set_signal_handlers(fuse_get_session(fuse)) != 0) {
        fuse_unmount(fuse);
        fuse_destroy(fuse);
        return 1;
    }

    // fuse_loop serves one request at a time: a CMD.CMD write is carried out
    // before the read that follows it.
    fuse_loop(fuse);
    if (!model.present())
        std::fprintf(stderr, "n64-device-emu: drive unplugged (fault injected)\n");

    fuse_remove_signal_handlers(fuse_get_session(fuse));
    fuse_unmount(fuse);
    fuse_destroy(fuse);
    return 0;
}
