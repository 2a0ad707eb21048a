#pragma once

#include <QGroupBox>

#include "device/cart_types.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The panel in which the user states what kind of cartridge is inserted. Each
// list stores the value of its selected entry; sizes are in bytes.
class Settings : public QGroupBox
{
    Q_OBJECT

public:
    explicit Settings(QWidget *parent = nullptr);

    // Info's presets: select the first entry whose value matches; a value no
    // entry has changes nothing.
    void setRomSize(int size);
    void setEEPType(int type);
    void setRamSize(int size);

public slots:
    void setSysType(int type);
    void setItem1(int index);
    void setItem2(int index);
    void setItem3(int index);
    void setCheck(int index);
    int getSysType();
    int getRomSize();
    int getEEPType();
    int getRamSize();
    bool getCheckType();
    bool getReport(); // a dump writes its report beside its file

private:
    void updateItems(int type);

    QVBoxLayout *labelBox;
    QVBoxLayout *listBox;
    QHBoxLayout *rowsBox;
    QVBoxLayout *checkBox;
    QVBoxLayout *outerBox;
    QLabel *sysTypeLabel;
    QLabel *romSizeLabel;
    QLabel *eepTypeLabel;
    QLabel *ramSizeLabel;
    QComboBox *sysTypeList;
    QComboBox *romSizeList;
    QComboBox *eepTypeList;
    QComboBox *ramSizeList;
    QCheckBox *verifyCheck;
    QCheckBox *reportCheck;

    int sysType;
    int romSize;
    int eepType;
    int ramSize;
    bool verify;
    bool report;
};
