#pragma once

#include <QString>

// The folder of what the program keeps for the user (save backups, an
// imported DAT), named for the program whatever the toolkit's application
// name: $XDG_DATA_HOME/n64dumper (~/.local/share/n64dumper), and
// %APPDATA%\n64dumper on Windows. Not created here.
QString user_data_folder();
