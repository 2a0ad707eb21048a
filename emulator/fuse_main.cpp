// n64-device-emu: mounts the emulated dumper device as a folder holding
// CMD.CMD, DUMP.ROM and K-DRIVER.DMP. One request at a time, direct I/O on
// every file, so each read and write reaches the DeviceModel at once and in order.
#define FUSE_USE_VERSION 31

#include "device_model.h"
#include "emu_options.h"
#include "log_writer.h"
#include "mount_point.h"

#include <fcntl.h>
#include <fuse.h>
#include <fuse_lowlevel.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

constexpr const char* SUBTYPE = "n64-device-emu";

struct Mount {
    emu::DeviceModel* model;
    uint64_t rate;
    std::chrono::steady_clock::time_point free_at{};  // when the link is idle again
    time_t plugged_in = time(nullptr);  // shown as every file's time
    // What crossed the link, for --link-stats: every read and write served.
    uint64_t bytes_read = 0, reads = 0, bytes_written = 0, writes = 0;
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
    // In short steps: at a low rate one request can take minutes, and SIGINT
    // or SIGTERM only ask the loop to end once the request is answered.
    struct fuse_session* session = fuse_get_session(fuse_get_context()->fuse);
    while (std::chrono::steady_clock::now() < m.free_at && !fuse_session_exited(session))
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            m.free_at - std::chrono::steady_clock::now(), std::chrono::milliseconds(20)));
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
    if (n > 0) {
        throttle(static_cast<size_t>(n));
        mount_state().bytes_read += static_cast<uint64_t>(n);
        ++mount_state().reads;
    }
    return finish(static_cast<int>(n));
}

int emu_write(const char* path, const char* buf, size_t size, off_t offset, struct fuse_file_info*) {
    emu::DeviceFile file;
    if (!find_file(path, file))
        return -ENOENT;
    const long n = mount_state().model->write_file(file, static_cast<uint64_t>(offset),
                                                   reinterpret_cast<const uint8_t*>(buf), size);
    if (n > 0) {
        throttle(static_cast<size_t>(n));
        mount_state().bytes_written += static_cast<uint64_t>(n);
        ++mount_state().writes;
    }
    return finish(static_cast<int>(n));
}

// The client flushes every CMD.CMD write; whatever write() accepted has
// already been carried out, so there is nothing left to flush.
int emu_fsync(const char*, int, struct fuse_file_info*) {
    return 0;
}

// O_CREAT on one of the device's own files opens it; nothing else can be made.
int emu_create(const char* path, mode_t, struct fuse_file_info* fi) {
    emu::DeviceFile file;
    return find_file(path, file) ? emu_open(path, fi) : -EPERM;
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
    ops.create = emu_create;
    // The drive's three files are fixed: anything that would change the
    // folder or the files' attributes is not permitted (rather than unknown).
    ops.mknod = [](const char*, mode_t, dev_t) { return -EPERM; };
    ops.mkdir = [](const char*, mode_t) { return -EPERM; };
    ops.unlink = [](const char*) { return -EPERM; };
    ops.rmdir = [](const char*) { return -EPERM; };
    ops.symlink = [](const char*, const char*) { return -EPERM; };
    ops.rename = [](const char*, const char*, unsigned int) { return -EPERM; };
    ops.link = [](const char*, const char*) { return -EPERM; };
    ops.chmod = [](const char*, mode_t, struct fuse_file_info*) { return -EPERM; };
    ops.chown = [](const char*, uid_t, gid_t, struct fuse_file_info*) { return -EPERM; };
    return ops;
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

// Mounts the device at the prepared mount point and serves it until a signal
// or an injected unplug, logging to log_fd; the exit status.
int serve(emu::DeviceModel& model, const emu::Options& options, int log_fd) {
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

    {
        // Started here: the writer's thread would not survive the daemon's fork.
        emu::LogWriter log(log_fd);
        const auto to_log = [&log](const std::string& line) { log.add("n64-device-emu: " + line); };
        model.set_warning_logger(to_log);
        if (options.verbose)
            model.set_logger(to_log);

        // fuse_loop serves one request at a time: a CMD.CMD write is carried
        // out before the read that follows it.
        fuse_loop(fuse);
        if (!model.present())
            to_log("drive unplugged (fault injected)");
        if (options.link_stats)
            to_log("link: " + std::to_string(state.bytes_read) + " bytes read in " + std::to_string(state.reads) +
                   " reads, " + std::to_string(state.bytes_written) + " bytes written in " +
                   std::to_string(state.writes) + " writes");
        model.set_logger(nullptr);
        model.set_warning_logger(nullptr);
    }

    fuse_remove_signal_handlers(fuse_get_session(fuse));
    fuse_unmount(fuse);
    fuse_destroy(fuse);
    return 0;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "n64-device-emu: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    emu::Options options;
    std::string message;
    switch (emu::options_parse(argc, argv, options, message)) {
    case emu::ParseResult::Help:
        std::fputs(emu::options_usage().c_str(), stdout);
        return 0;
    case emu::ParseResult::Bad:
        if (message.empty())
            std::fputs(emu::options_usage().c_str(), stderr);
        else
            std::fprintf(stderr, "n64-device-emu: %s\n", message.c_str());
        return 2;
    case emu::ParseResult::Run:
        break;
    }
    if (!emu::options_load(options, message))
        return fail(message);
    if (!options.device.save_path.empty() && options.device.save_type == emu::SaveType::None)
        std::fprintf(stderr, "n64-device-emu: --save has no effect without --save-type\n");
    if (options.daemon && options.verbose && options.log_path.empty())
        std::fprintf(stderr, "n64-device-emu: -v with --daemon needs --log FILE; the log is discarded\n");

    emu::DeviceModel model(std::move(options.device));  // the ROM is held once, by the model
    if (!model.load_save(message))
        return fail(message);
    int log_fd = STDERR_FILENO;
    if (!options.log_path.empty()) {
        log_fd = ::open(options.log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (log_fd < 0)
            return fail("cannot open the log file " + options.log_path + ": " + std::strerror(errno));
    }
    if (!emu::mount_point_prepare(options.mountpoint, message))
        return fail(message);
    return serve(model, options, log_fd);
}
