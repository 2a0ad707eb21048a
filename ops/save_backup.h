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

// The folder of the save backups, named for the program whatever the
// toolkit's application name: $XDG_DATA_HOME/n64dumper/backups
// (~/.local/share/n64dumper/backups), %APPDATA%\n64dumper\backups on Windows.
QString save_backup_folder();

// Where the save of the cartridge with game code is kept before a write:
// in the backup folder, code and time in the name.
QString save_backup_path(const QString &gameCode, const QDateTime &when);
