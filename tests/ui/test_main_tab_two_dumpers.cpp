// Two dumpers attached at once: the emulator's device model twice, in
// process, at the roots DUMPER-A and DUMPER-B with different cartridges.
// Info names both and the drive it used; the operations after it keep to
// that drive, whatever order the system lists them in.

#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "device/device.h"
#include "model_platform.h"
#include "ops/famicom_thread.h"
#include "ui/MainTab.h"

namespace {

struct TwoDumpers {
    static emu::DeviceModel *a;
    static emu::DeviceModel *b;
    static std::vector<PlatformVolume> listed; // what the system shows, in its order

    static emu::DeviceModel *model_of(const char *path)
    {
        return std::strncmp(path, "DUMPER-A", 8) == 0 ? a : b;
    }
    static std::vector<PlatformVolume> volumes(const char *) { return listed; }
    static int32_t read(const char *path, void *dest, uint32_t count, uint32_t offset)
    {
        long n = model_of(path)->read_file(ModelPlatform::file_of(path), offset, static_cast<uint8_t *>(dest), count);
        return n < 0 ? (n == -ENOENT ? -1 : 0) : int32_t(n);
    }
    static int32_t write(const char *path, const void *src, uint32_t count)
    {
        emu::DeviceModel *model = model_of(path);
        const emu::DeviceFile file = ModelPlatform::file_of(path);
        if (model->open_file(file, true) < 0)
            return -1;
        long n = model->write_file(file, 0, static_cast<const uint8_t *>(src), count);
        return n < 0 ? 0 : int32_t(n);
    }
};
emu::DeviceModel *TwoDumpers::a = nullptr;
emu::DeviceModel *TwoDumpers::b = nullptr;
std::vector<PlatformVolume> TwoDumpers::listed;

const PlatformVolume DUMPER_A{"DUMPER-A", "N64DUMPER", true};
const PlatformVolume DUMPER_B{"DUMPER-B", "N64DUMPER", true};

emu::DeviceConfig cartridge(uint8_t fill)
{
    emu::DeviceConfig config;
    config.rom.assign(262144, fill);
    return config;
}

} // namespace

class TestMainTabTwoDumpers : public QObject
{
    Q_OBJECT

    QTemporaryDir work;

    static QString consoleText(MainTab &tab) { return tab.findChild<QTextEdit *>()->toPlainText(); }

    // A 256 KiB dump by the tab's worker; its bytes.
    QByteArray dump(MainTab &tab)
    {
        FamicomThread *worker = tab.famicomThread();
        worker->scriptPath = QStringLiteral(N64_MAPPER_SOURCE);
        worker->filePath = work.filePath(QStringLiteral("dump.n64"));
        worker->mode = OP_DUMP_ROM;
        worker->romSize = 262144;
        worker->start();
        worker->wait();
        QFile file(worker->filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void operationsKeepToTheDumperInfoUsed()
    {
        QVERIFY(work.isValid());
        emu::DeviceModel a(cartridge(0xAA)), b(cartridge(0xBB));
        TwoDumpers::a = &a;
        TwoDumpers::b = &b;
        static const PlatformOps ops = {TwoDumpers::volumes, TwoDumpers::read, TwoDumpers::write};
        platform_ops_set(&ops);
        MainTab tab;

        TwoDumpers::listed = {DUMPER_A, DUMPER_B};
        tab.push_info();
        QVERIFY2(consoleText(tab).contains(QStringLiteral("\nDrive: DUMPER-A\nTwo dumpers are attached: DUMPER-A and "
                                                          "DUMPER-B. Info and the operations use DUMPER-A.\n")),
                 qPrintable(consoleText(tab)));
        TwoDumpers::listed = {DUMPER_B, DUMPER_A}; // the system lists them the other way now
        QCOMPARE(dump(tab), QByteArray(262144, '\xAA'));
        tab.push_info(); // and Info stays with its choice
        QCOMPARE(consoleText(tab).count(QStringLiteral("\nDrive: DUMPER-A\n")), 2);
        QCOMPARE(consoleText(tab).count(QStringLiteral("Info and the operations use DUMPER-A.")), 2);

        // With one dumper left nothing is chosen: it is used wherever it is.
        TwoDumpers::listed = {DUMPER_B};
        tab.push_info();
        QVERIFY(consoleText(tab).contains(QStringLiteral("\nDrive: DUMPER-B\n\n")));
        QCOMPARE(dump(tab), QByteArray(262144, '\xBB'));

        find_device_prefer(nullptr);
        platform_ops_set(nullptr);
    }
};

QTEST_MAIN(TestMainTabTwoDumpers)
#include "test_main_tab_two_dumpers.moc"
