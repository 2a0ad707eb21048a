#pragma once

#include <QDateTime>
#include <QString>

// The cartridge's game code from the ROM header (4 letters or digits at
// 0x3B), or "unknown" when the header does not carry one. Moves the device's
// data window: the caller initialises the cartridge again afterwards.
QString save_backup_game_code();

// The command line that writes the backup at path back into a cartridge
// whose save is of eepType (an EEPType code) and size bytes, the path quoted
// for the shell when it needs it.
QString save_backup_restore_command(const QString &path, int eepType, qint32 size);

// Where the save of the cartridge with game code is kept before a write:
// the user's data folder, backups/, code and time in the name.
QString save_backup_path(const QString &gameCode, const QDateTime &when);
