// The command line that writes a save backup back: the path reaches the
// shell as one word whatever it holds.

#include <QString>

#include <gtest/gtest.h>

#include "device/cart_types.h"
#include "ops/save_backup.h"

TEST(SaveBackup, RestoreCommand)
{
    struct Row {
        const char *path;
        int eepType;
        int size;
        const char *command;
    } rows[] = {
        {"/home/a/backups/NSME_20270102-101500.sav", EEP_EEPROM, 512,
         "n64dumper-cli write-save /home/a/backups/NSME_20270102-101500.sav --save-type eeprom --save-size 512"},
        {"/home/a/My Games/x.sav", EEP_SRAM, 32768,
         "n64dumper-cli write-save '/home/a/My Games/x.sav' --save-type sram --save-size 32768"},
        {"/home/o'neil/$x;y.sav", EEP_FLASHRAM, 131072,
         "n64dumper-cli write-save '/home/o'\\''neil/$x;y.sav' --save-type flashram --save-size 131072"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(save_backup_restore_command(QString::fromUtf8(row.path), row.eepType, row.size).toStdString(),
                  row.command);
}
