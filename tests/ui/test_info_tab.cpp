// The Info button against the emulated device: what the console shows and
// what the settings panel selects. Each slot expects the emulator its ctest
// entry mounted, and looks only at that mount.

#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "device/device.h"
#include "ui/MainTab.h"
#include "ui/Settings.h"

namespace {

QString selected(MainTab &tab, const char *list)
{
    return tab.findChild<QComboBox *>(QLatin1String(list))->currentText();
}

struct Selection {
    QString rom, eepType, ramSize;
    int romValue, eepValue, ramValue;
};

// Runs Info with the panel preset to 32 Mbit, EEP, 2 K, as if the user had
// picked them, and returns the console text and what the panel then shows.
Selection clickInfo(MainTab &tab, QString &consoleText)
{
    Settings *settings = tab.findChild<Settings *>();
    settings->setRomSize(4194304);
    settings->setEEPType(1);
    settings->setRamSize(2048);
    find_device_restrict(qgetenv("N64_EMU_MOUNT").constData());
    tab.findChild<QPushButton *>(QStringLiteral("infoButton"))->click();
    find_device_restrict(nullptr);
    consoleText = tab.findChild<QTextEdit *>()->toPlainText();
    return {selected(tab, "romSizeList"),   selected(tab, "eepTypeList"),   selected(tab, "ramSizeList"),
            settings->getRomSize(),         settings->getEEPType(),         settings->getRamSize()};
}

} // namespace

class TestInfoTab : public QObject
{
    Q_OBJECT

private slots:
    void flashRam()
    {
        MainTab tab;
        QString text;
        const Selection s = clickInfo(tab, text);
        QVERIFY2(text.contains("\nRAM Type: FRAM\nRAM Size: 131072B\n"), qPrintable(text));
        QCOMPARE(s.eepType, QStringLiteral("FLASH RAM"));
        QCOMPARE(s.eepValue, 2);
        QCOMPARE(s.ramSize, QStringLiteral("128 K"));
        QCOMPARE(s.ramValue, 131072);
        QCOMPARE(s.rom, QStringLiteral("256 Mbit"));
        QCOMPARE(s.romValue, 33554432);
    }

    void noSaveMemory()
    {
        MainTab tab;
        QString text;
        const Selection s = clickInfo(tab, text);
        QVERIFY2(text.contains("\nROM Size: 32768KB\n"), qPrintable(text));
        QVERIFY2(!text.contains("RAM Type") && !text.contains("RAM Size"), qPrintable(text));
        QCOMPARE(s.eepType, QStringLiteral("EEP"));
        QCOMPARE(s.eepValue, 1);
        QCOMPARE(s.ramSize, QStringLiteral("2 K"));
        QCOMPARE(s.ramValue, 2048);
        QCOMPARE(s.rom, QStringLiteral("256 Mbit"));
    }

    void romSizeNoListHolds()
    {
        MainTab tab;
        QString text;
        const Selection s = clickInfo(tab, text);
        QVERIFY2(text.contains("\nROM Size: 3840KB\n"), qPrintable(text));
        QCOMPARE(s.rom, QStringLiteral("32 Mbit"));
        QCOMPARE(s.romValue, 4194304);
        QCOMPARE(s.eepType, QStringLiteral("EEP"));
        QCOMPARE(s.ramValue, 2048);
    }

    void unknownCartridgeIsMeasured()
    {
        MainTab tab;
        QString text;
        const Selection s = clickInfo(tab, text);
        QVERIFY2(text.contains("\n 5.Click <info> again to retry.\nCIC: 6106\nMeasured ROM size: 8192 KB\n"),
                 qPrintable(text));
        QCOMPARE(s.rom, QStringLiteral("64 Mbit"));
        QCOMPARE(s.romValue, 8388608);
        QCOMPARE(s.eepValue, 1);
    }
};

QTEST_MAIN(TestInfoTab)
#include "test_info_tab.moc"
