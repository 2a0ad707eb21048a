// The output of a dump or a save read is checked before the device is
// touched: what an existing path may be, its folder and the room there.
// A disk that fills up during the write gives the system's reason. Device
// nodes, read-only mounts and small disks are made by the test where it runs
// as root; rows that need them are skipped elsewhere.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "model_platform.h"
#include "ops/dump_output.h"
#include "ops/famicom_thread.h"
#include "ops/output_check.h"
#include "ops/output_file.h"

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// A file system mounted at a folder for the test's length: a small tmpfs, or
// a read-only bind of one file. mounted is false where the test may not mount.
class TestMount
{
public:
    static TestMount tmpfs(const QString &folder, const char *options, unsigned long flags = 0)
    {
        TestMount disk(folder);
        QDir().mkpath(folder);
        disk.mounted = ::mount("tmpfs", disk.at.constData(), "tmpfs", flags, options) == 0;
        return disk;
    }
    static TestMount readOnlyBind(const QString &file)
    {
        TestMount bind(file);
        const char *at = bind.at.constData();
        bind.mounted = ::mount(at, at, nullptr, MS_BIND, nullptr) == 0;
        if (bind.mounted && ::mount(nullptr, at, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(at, MNT_DETACH);
            bind.mounted = false;
        }
        return bind;
    }
    TestMount(TestMount &&other) noexcept : mounted(other.mounted), at(other.at) { other.mounted = false; }
    ~TestMount()
    {
        if (mounted)
            ::umount2(at.constData(), MNT_DETACH);
    }

    bool mounted = false;

private:
    explicit TestMount(const QString &path) : at(native(path)) {}
    QByteArray at;
};

bool make_fifo(const QString &path)
{
    return ::mkfifo(native(path).constData(), 0600) == 0;
}

bool make_socket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = native(path);
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd); // the socket file stays
    return bound;
}

// The null device's numbers under another name, so that a check that let it
// through would replace this node and never the system's.
bool make_char_device(const QString &path)
{
    return ::mknod(native(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool make_file(const QString &path, const QByteArray &bytes = "old")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

mode_t file_type(const QString &path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// expected with {path} and {dir} put in, "{n}" standing for any number.
bool line_matches(const QString &line, QString expected, const QString &path, const QString &dir)
{
    expected = QRegularExpression::escape(expected.replace(QLatin1String("{path}"), path).replace(QLatin1String("{dir}"), dir));
    expected.replace(QLatin1String("\\{n\\}"), QLatin1String("[0-9]+"));
    return QRegularExpression(QRegularExpression::anchoredPattern(expected)).match(line).hasMatch();
}

struct Case {
    const char *name;
    // Makes what the output path is and returns it; empty when this machine
    // cannot make it (then the row is skipped).
    std::function<QString(const QString &dir, std::vector<TestMount> &mounts)> make;
    qint64 needBytes;
    const char *refusal; // "" when the output may be written
};

const bool root = ::geteuid() == 0;

// Every kind of output path, made under dir.
std::vector<Case> cases()
{
    return {
        {"a new file", [](const QString &dir, auto &) { return dir + "/new.z64"; }, 4096, ""},
        {"an existing file", [](const QString &dir, auto &) { return make_file(dir + "/old.z64") ? dir + "/old.z64" : ""; },
         4096, ""},
        {"a link to a file",
         [](const QString &dir, auto &) {
             return make_file(dir + "/target.z64") && QFile::link(dir + "/target.z64", dir + "/link.z64")
                        ? dir + "/link.z64" : "";
         },
         4096, ""},
        {"a folder", [](const QString &dir, auto &) { return QDir(dir).mkdir("sub") ? dir + "/sub" : ""; }, 0,
         "Cannot write {path}: it is a folder"},
        {"a FIFO", [](const QString &dir, auto &) { return make_fifo(dir + "/game.z64") ? dir + "/game.z64" : ""; }, 0,
         "{path} is not a regular file."},
        {"a link to a FIFO",
         [](const QString &dir, auto &) {
             return make_fifo(dir + "/fifo") && QFile::link(dir + "/fifo", dir + "/game.z64") ? dir + "/game.z64" : "";
         },
         0, "{path} is not a regular file."},
        {"a socket", [](const QString &dir, auto &) { return make_socket(dir + "/s.sav") ? dir + "/s.sav" : ""; }, 0,
         "{path} is not a regular file."},
        {"a character device",
         [](const QString &dir, auto &) { return make_char_device(dir + "/null") ? dir + "/null" : ""; }, 0,
         "{path} is not a regular file."},
        {"a missing folder", [](const QString &dir, auto &) { return dir + "/missing/game.z64"; }, 0,
         "Cannot write {path}: no folder {dir}/missing"},
        {"a read-only folder",
         [](const QString &dir, auto &mounts) {
             const QString folder = dir + "/ro";
             if (!QDir(dir).mkdir("ro"))
                 return QString();
             if (!root) // root may write into any folder that is not on a read-only mount
                 return ::chmod(native(folder).constData(), 0555) == 0 ? folder + "/game.z64" : QString();
             mounts.push_back(TestMount::tmpfs(folder, "size=64k", MS_RDONLY));
             return mounts.back().mounted ? folder + "/game.z64" : QString();
         },
         0, "Cannot write {path}: its folder is not writable"},
        {"a read-only file",
         [](const QString &dir, auto &mounts) {
             const QString path = dir + "/kept.z64";
             if (!make_file(path))
                 return QString();
             if (!root)
                 return ::chmod(native(path).constData(), 0444) == 0 ? path : QString();
             mounts.push_back(TestMount::readOnlyBind(path));
             return mounts.back().mounted ? path : QString();
         },
         0, "{path} is read-only."},
        {"no room for the dump", [](const QString &dir, auto &) { return dir + "/big.z64"; }, qint64(1) << 56,
         "{dir} has {n} MiB free; the dump needs 68719476736 MiB."},
        {"a small disk",
         [](const QString &dir, auto &mounts) {
             mounts.push_back(TestMount::tmpfs(dir + "/small", "size=1m"));
             return mounts.back().mounted ? dir + "/small/game.z64" : QString();
         },
         (4 << 20) - 1, "{dir}/small has 1 MiB free; the dump needs 4 MiB."},
    };
}

TEST(OutputCheck, RefusesWhatCouldNotBeStored)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        std::vector<TestMount> mounts;
        const QString path = c.make(dir.path(), mounts);
        if (path.isEmpty()) {
            std::printf("skipped here: %s\n", c.name);
            continue;
        }
        const QString refusal = output_check(path, c.needBytes);
        if (*c.refusal)
            EXPECT_TRUE(line_matches(refusal, QLatin1String(c.refusal), path, dir.path())) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    }
}

struct WorkerRun {
    int err = -1;
    QStringList lines;
};

// A dump or a save read by the worker into path, with the emulator's model
// behind the device link; onLine sees every log line as it comes.
WorkerRun worker_run(OperationKind mode, const QString &path, qint32 romSize, emu::DeviceModel &model,
               uint64_t *commandsSent, const std::function<void(const QString &)> &onLine = {})
{
    WorkerRun run;
    if (!ModelPlatform::install(model)) {
        ADD_FAILURE() << "the model device did not start";
        return run;
    }
    const uint64_t before = model.commands_carried_out();
    FamicomThread worker;
    worker.scriptPath = QStringLiteral(N64_MAPPER_SOURCE);
    worker.filePath = path;
    worker.mode = mode;
    worker.eepType = EEP_SRAM;
    worker.romSize = romSize;
    worker.ramSize = 32768;
    QObject::connect(&worker, &FamicomThread::log, &worker, [&](const QString &line) {
        run.lines << line;
        if (onLine)
            onLine(line);
    }, Qt::DirectConnection);
    QObject::connect(&worker, &FamicomThread::error, &worker, [&](int e) { run.err = e; }, Qt::DirectConnection);
    worker.start();
    worker.wait();
    *commandsSent = model.commands_carried_out() - before;
    ModelPlatform::uninstall();
    return run;
}

// The same outputs through the worker, for a dump and a save read: a refused
// one sends no command to the device, and what was at the path stays.
TEST(OutputCheck, TheWorkerRefusesBeforeTheDevice)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", native(data.path()));
    for (const OperationKind mode : {OP_DUMP_ROM, OP_READ_SAVE}) {
        for (const Case &c : cases()) {
            if (!*c.refusal || c.needBytes > (qint64(1) << 40))
                continue; // stored outputs are the other tests' matter; no dump needs petabytes
            if (mode == OP_READ_SAVE && c.needBytes > 0)
                continue; // the room check is a dump's
            SCOPED_TRACE(std::string(c.name) + (mode == OP_DUMP_ROM ? ", dump" : ", save read"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            std::vector<TestMount> mounts;
            const QString path = c.make(dir.path(), mounts);
            if (path.isEmpty())
                continue;
            const mode_t typeBefore = file_type(path);
            emu::DeviceConfig config;
            config.rom.assign(4 << 20, 0x5A); // more than the small disk holds
            config.save_type = emu::SaveType::Sram;
            emu::DeviceModel model(config);
            uint64_t commands = 0;
            const WorkerRun run = worker_run(mode, path, 4 << 20, model, &commands);
            EXPECT_EQ(run.err, 0);
            ASSERT_FALSE(run.lines.isEmpty());
            EXPECT_TRUE(line_matches(run.lines.last(), QLatin1String(c.refusal), path, dir.path()))
                << run.lines.join('\n').toStdString();
            EXPECT_EQ(commands, 0u);
            EXPECT_EQ(file_type(path), typeBefore);
        }
    }
}

// A disk that fills up while the file is written: the writers give the
// system's reason and leave nothing behind.
TEST(OutputCheck, AFullDiskGivesItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TestMount disk = TestMount::tmpfs(dir.filePath("small"), "size=64k");
    if (!disk.mounted)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString folder = dir.filePath("small");
    const std::vector<uint8_t> image(1 << 20, 0x77);

    QString why;
    EXPECT_FALSE(output_file_store(folder + "/save.sav", image.data(), qint64(image.size()), &why));
    EXPECT_EQ(why, QStringLiteral("No space left on device"));
    {
        DumpOutput output(folder + "/game.z64", image.data());
        ASSERT_TRUE(output.isOpen());
        output.filled(image.size() / 2);
        output.filled(image.size());
        why.clear();
        EXPECT_FALSE(output.commit(image.size(), &why));
        EXPECT_EQ(why, QStringLiteral("No space left on device"));
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Through the worker: the room was there at the start, then another
    // program took it during the reads.
    emu::DeviceConfig config;
    config.rom.assign(262144, 0x5A);
    emu::DeviceModel model(config);
    uint64_t commands = 0;
    const TestMount bigger = TestMount::tmpfs(dir.filePath("dump"), "size=512k");
    ASSERT_TRUE(bigger.mounted);
    const QString path = dir.filePath("dump/game.z64");
    const WorkerRun run = worker_run(OP_DUMP_ROM, path, 262144, model, &commands, [&](const QString &line) {
        if (line == QLatin1String("Start dump rom..."))
            make_file(dir.filePath("dump/other"), QByteArray(400 << 10, 'x'));
    });
    EXPECT_EQ(run.err, 0);
    EXPECT_TRUE(run.lines.contains(QStringLiteral("Save file error.") + path)) << run.lines.join('\n').toStdString();
    EXPECT_TRUE(run.lines.contains(QStringLiteral("No space left on device"))) << run.lines.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
