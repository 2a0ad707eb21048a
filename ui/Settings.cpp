/*
 * Builds a panel of drop-down lists and check boxes and keeps the chosen values in plain members,
 * which the getters return without asking the widgets. The lists are filled from tables of
 * SettingItem entries, and a picked row is turned back into a value through the same table. User
 * picks arrive by signal in the setItem and setCheck slots, while presets go through selectValue,
 * which moves the list and stores the value together. Refilling the lists resets them, so presets
 * have to come after setSysType.
 */
#include "ui/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

#include "device/cart_types.h"

namespace {

template <size_t N>
void fillList(QComboBox *list, const SettingItem (&items)[N])
{
    list->clear();
    // Each entry's index must equal its position in the table: the row is placed by item.index,
    // but setItem1 to setItem3 later use the row number as an array subscript.
    for (const SettingItem &item : items)
        list->insertItem(item.index, QString::fromLatin1(item.text));
    list->setCurrentIndex(0);
}

// Selects the first entry holding `value` and stores it; nothing when none does.
template <size_t N>
void selectValue(QComboBox *list, const SettingItem (&items)[N], int value, int &stored)
{
    for (const SettingItem &item : items) {
        if (item.value == value) {
            list->setCurrentIndex(item.index);
            // Changing the list and the stored value together keeps the shown row and the getter's
            // result in agreement.
            stored = item.value;
            return;
        }
    }
}

} // namespace

Settings::Settings(QWidget *parent)
    : QGroupBox(tr("Settings"), parent)
{
    // The layouts start without a parent; addLayout and setLayout below hand them over, so the
    // panel ends up owning them all.
    labelBox = new QVBoxLayout;
    listBox = new QVBoxLayout;
    rowsBox = new QHBoxLayout;
    checkBox = new QVBoxLayout;
    outerBox = new QVBoxLayout;

    sysTypeLabel = new QLabel(tr("SYS TYPE:"), this);
    romSizeLabel = new QLabel(this);
    eepTypeLabel = new QLabel(this);
    ramSizeLabel = new QLabel(this);

    sysTypeList = new QComboBox(this);
    romSizeList = new QComboBox(this);
    eepTypeList = new QComboBox(this);
    ramSizeList = new QComboBox(this);
    sysTypeList->setObjectName(QStringLiteral("sysTypeList"));
    romSizeList->setObjectName(QStringLiteral("romSizeList"));
    eepTypeList->setObjectName(QStringLiteral("eepTypeList"));
    ramSizeList->setObjectName(QStringLiteral("ramSizeList"));

    verifyCheck = new QCheckBox(tr("Verify the data after writing"), this);
    verifyCheck->setObjectName(QStringLiteral("verifyCheck"));
    verifyCheck->setToolTip(tr("A save write is read back and compared; a dump is read twice and compared, and "
                               "nothing is written when the two reads differ."));
    reportCheck = new QCheckBox(tr("Save a report with each dump"), this);
    reportCheck->setObjectName(QStringLiteral("reportCheck"));
    reportCheck->setToolTip(tr("Writes FILE.txt beside the dump: the tool, the date, the device, the ROM size, "
                               "CRC32, MD5, SHA-1, SHA-256, the header and the verdicts, as key: value lines."));

    // Both flags match the boxes' initial unticked state, because the check box signals fire only
    // on a change.
    verify = false;
    report = false;
    sysType = 0;
    fillList(sysTypeList, sysTypeItems);
    // Gives romSize, eepType and ramSize their first values, so the getters are valid before the
    // user picks anything.
    updateItems(sysType);

    labelBox->addWidget(sysTypeLabel);
    labelBox->addWidget(romSizeLabel);
    labelBox->addWidget(eepTypeLabel);
    labelBox->addWidget(ramSizeLabel);
    listBox->addWidget(sysTypeList);
    listBox->addWidget(romSizeList);
    listBox->addWidget(eepTypeList);
    listBox->addWidget(ramSizeList);
    rowsBox->addLayout(labelBox);
    rowsBox->addLayout(listBox);
    checkBox->addWidget(verifyCheck);
    checkBox->addWidget(reportCheck);
    outerBox->addLayout(rowsBox);
    outerBox->addLayout(checkBox);
    setLayout(outerBox);

    // "activated" fires only for the user's picks, so Info's presets below
    // store their value themselves.
    connect(romSizeList, QOverload<int>::of(&QComboBox::activated), this, &Settings::setItem1);
    connect(eepTypeList, QOverload<int>::of(&QComboBox::activated), this, &Settings::setItem2);
    connect(ramSizeList, QOverload<int>::of(&QComboBox::activated), this, &Settings::setItem3);
    // stateChanged passes a Qt::CheckState as an int, which setCheck has to compare, whereas
    // toggled below passes a plain bool.
    connect(verifyCheck, &QCheckBox::stateChanged, this, &Settings::setCheck);
    connect(reportCheck, &QCheckBox::toggled, this, [this](bool on) { report = on; });
}

// There is a single system type, so `type` selects nothing yet; the lists are
// refilled and reset to their first entries.
void Settings::updateItems(int /*type*/)
{
    romSizeLabel->setText(tr("ROM SIZE:"));
    eepTypeLabel->setText(tr("RAM TYPE:"));
    ramSizeLabel->setText(tr("RAM SIZE:"));

    // Filling a list leaves row 0 selected without running a slot, so the value of entry 0 is
    // stored by hand after each fill.
    fillList(romSizeList, romSizeItems);
    romSize = romSizeItems[0].value;
    fillList(eepTypeList, eepTypeItems);
    eepType = eepTypeItems[0].value;
    fillList(ramSizeList, ramSizeItems);
    ramSize = ramSizeItems[0].value;
}

// Discards earlier picks and presets of the ROM and RAM lists; the two check box flags keep their
// state.
void Settings::setSysType(int type)
{
    sysType = type;
    updateItems(type);
}

void Settings::setItem1(int index)
{
    Q_ASSERT(index >= 0 && index < int(std::size(romSizeItems)));
    romSize = romSizeItems[index].value;
}

void Settings::setItem2(int index)
{
    Q_ASSERT(index >= 0 && index < int(std::size(eepTypeItems)));
    eepType = eepTypeItems[index].value;
}

void Settings::setItem3(int index)
{
    Q_ASSERT(index >= 0 && index < int(std::size(ramSizeItems)));
    ramSize = ramSizeItems[index].value;
}

void Settings::setCheck(int index)
{
    // The argument is a check state, not a row: Qt::Checked is 2, so a test against 1 would miss a
    // ticked box.
    verify = index == Qt::Checked;
}

int Settings::getSysType()
{
    return sysType;
}

int Settings::getRomSize()
{
    return romSize;
}

int Settings::getEEPType()
{
    return eepType;
}

int Settings::getRamSize()
{
    return ramSize;
}

bool Settings::getCheckType()
{
    return verify;
}

bool Settings::getReport()
{
    return report;
}

// The match is exact: a size lying between two entries is not rounded, and the previous selection
// stays.
void Settings::setRomSize(int size)
{
    selectValue(romSizeList, romSizeItems, size, romSize);
}

void Settings::setEEPType(int type)
{
    selectValue(eepTypeList, eepTypeItems, type, eepType);
}

void Settings::setRamSize(int size)
{
    selectValue(ramSizeList, ramSizeItems, size, ramSize);
}
