/*
 * Tests the Settings widget from outside, through its child widgets, setters and getters. One test
 * pins the texts of the labels, lists and check boxes. A table-driven test runs an action on a new
 * Settings object and then compares the stored values with the entries the lists show. The last
 * test gives the system type a value that has no entry in its list. The helpers find a list by
 * object name, read its entries and imitate a user's selection with keys.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <functional>

#include "ui/Settings.h"

namespace {

// The name is the widget's object name, not its label. findChild returns null when nothing
// matches, and callers use the result without a check, so renaming a list means changing the names
// here too.
QComboBox *list(Settings &s, const char *name)
{
    return s.findChild<QComboBox *>(QLatin1String(name));
}

QStringList entries(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A user's pick: keyboard selection fires "activated" as a mouse pick does.
void pick(QComboBox *box, int index)
{
    // Home makes the index count from the top whatever was selected before: index 2 is Home, Down,
    // Down.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

struct Case {
    const char *name;
    std::function<void(Settings &)> act;
    // Sizes are in bytes while the ROM list shows megabits: 2 Mbit is 2 * 1048576 / 8 = 262144.
    int romSize;
    int eepType;
    int ramSize;
    bool verify;
    QString romText, eepText, ramText;
};

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void listsHoldTheTables()
    {
        Settings s;
        QCOMPARE(s.title(), QStringLiteral("Settings"));
        QStringList labels;
        // findChildren follows the order of the object tree, so the comparison depends on the
        // order of the labels as well as their texts.
        for (QLabel *label : s.findChildren<QLabel *>())
            labels << label->text();
        QCOMPARE(labels, QStringList({"SYS TYPE:", "ROM SIZE:", "RAM TYPE:", "RAM SIZE:"}));
        QCOMPARE(entries(list(s, "sysTypeList")), QStringList({"N64"}));
        QCOMPARE(entries(list(s, "romSizeList")),
                 QStringList({"2 Mbit", "32 Mbit", "64 Mbit", "96 Mbit", "128 Mbit", "160 Mbit", "256 Mbit",
                              "320 Mbit", "512 Mbit"}));
        QCOMPARE(entries(list(s, "eepTypeList")), QStringList({"SRAM", "EEP", "FLASH RAM"}));
        QCOMPARE(entries(list(s, "ramSizeList")),
                 QStringList({"512 B", "2 K", "8 K", "16 K", "32 K", "64 K", "128 K"}));
        // Without a name, findChild gives the first check box it meets. This must stay the verify
        // box, because the cases below click it the same way.
        QCOMPARE(s.findChild<QCheckBox *>()->text(), QStringLiteral("Verify the data after writing"));
        QCheckBox *report = s.findChild<QCheckBox *>(QStringLiteral("reportCheck"));
        QCOMPARE(report->text(), QStringLiteral("Save a report with each dump"));
        QVERIFY(!s.getReport());
        report->click();
        QVERIFY(s.getReport() && !s.getCheckType());
        QCOMPARE(s.getSysType(), 0);
        QCOMPARE(list(s, "sysTypeList")->currentText(), QStringLiteral("N64"));
    }

    void valuesFollowTheSelection()
    {
        // Both arrays run parallel to the list entries: index 3 is 12582912 here and "96 Mbit" in
        // the list. A new entry must go in at the same position in both places.
        const int romValues[] = {262144, 4194304, 8388608, 12582912, 16777216,
                                 20971520, 33554432, 41943040, 67108864};
        const int ramValues[] = {512, 2048, 8192, 16384, 32768, 65536, 131072};

        const Case cases[] = {
            {"start", [](Settings &) {}, 262144, 0, 512, false, "2 Mbit", "SRAM", "512 B"},
            {"pick FLASH RAM", [](Settings &s) { pick(list(s, "eepTypeList"), 2); },
             262144, 2, 512, false, "2 Mbit", "FLASH RAM", "512 B"},
            {"pick 128 K", [](Settings &s) { pick(list(s, "ramSizeList"), 6); },
             262144, 0, 131072, false, "2 Mbit", "SRAM", "128 K"},
            {"pick 96 Mbit", [](Settings &s) { pick(list(s, "romSizeList"), 3); },
             12582912, 0, 512, false, "96 Mbit", "SRAM", "512 B"},
            {"preset ROM 256 Mbit", [](Settings &s) { s.setRomSize(33554432); },
             33554432, 0, 512, false, "256 Mbit", "SRAM", "512 B"},
            {"preset EEPROM 2 K", [](Settings &s) { s.setEEPType(1); s.setRamSize(2048); },
             262144, 1, 2048, false, "2 Mbit", "EEP", "2 K"},
            {"unknown presets change nothing",
             [](Settings &s) {
                 s.setRomSize(16777216);
                 s.setEEPType(2);
                 s.setRamSize(32768);
                 // None of these three matches an entry; type 3, for instance, is one past the
                 // last index, 2. The valid values set before them differ from the defaults, so a
                 // fallback to the first entry would show up.
                 s.setRomSize(9448848);
                 s.setEEPType(3);
                 s.setRamSize(0);
             },
             16777216, 2, 32768, false, "128 Mbit", "FLASH RAM", "32 K"},
            {"setSysType resets the lists",
             [](Settings &s) {
                 s.setRomSize(67108864);
                 s.setEEPType(1);
                 s.setRamSize(131072);
                 // The type is already 0 here, so this also shows that setting the same type again
                 // still resets the lists.
                 s.setSysType(0);
             },
             262144, 0, 512, false, "2 Mbit", "SRAM", "512 B"},
            {"check the box", [](Settings &s) { s.findChild<QCheckBox *>()->click(); },
             262144, 0, 512, true, "2 Mbit", "SRAM", "512 B"},
            {"check and uncheck",
             [](Settings &s) {
                 s.findChild<QCheckBox *>()->click();
                 s.findChild<QCheckBox *>()->click();
             },
             262144, 0, 512, false, "2 Mbit", "SRAM", "512 B"},
            {"partly checked is not checked", [](Settings &s) { s.setCheck(2); s.setCheck(1); },
             262144, 0, 512, false, "2 Mbit", "SRAM", "512 B"},
        };

        for (const Case &c : cases) {
            // A new object for each case keeps one action's selection out of the next case's
            // expectations.
            Settings s;
            c.act(s);
            const QByteArray why = QByteArray("case: ") + c.name;
            QVERIFY2(s.getRomSize() == c.romSize, why);
            QVERIFY2(s.getEEPType() == c.eepType, why);
            QVERIFY2(s.getRamSize() == c.ramSize, why);
            QVERIFY2(s.getCheckType() == c.verify, why);
            QVERIFY2(list(s, "romSizeList")->currentText() == c.romText, why);
            QVERIFY2(list(s, "eepTypeList")->currentText() == c.eepText, why);
            QVERIFY2(list(s, "ramSizeList")->currentText() == c.ramText, why);
            // Each stored value is the one of the selected entry.
            QVERIFY2(romValues[list(s, "romSizeList")->currentIndex()] == s.getRomSize(), why);
            // The save type has no value table: the stored number is the list index itself.
            QVERIFY2(list(s, "eepTypeList")->currentIndex() == s.getEEPType(), why);
            QVERIFY2(ramValues[list(s, "ramSizeList")->currentIndex()] == s.getRamSize(), why);
        }
    }

    void setSysTypeStoresTheType()
    {
        Settings s;
        s.setSysType(3);
        QCOMPARE(s.getSysType(), 3);
        // The ROM list keeps its nine entries even for this type; entries appended a second time
        // would give 18.
        QCOMPARE(list(s, "romSizeList")->count(), 9);
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
