#pragma once
// The save-file format of a command line: named by an option, else by the
// file's extension.

#include "cli/cli.h"
#include "ops/save_format.h"

// The format the option name gives ("raw", "eep", "sra", "fla", "srm"), or,
// without the option, the one path's extension asks for. CLI_OK and *format
// set, or a usage error printed.
int cli_save_format_option(const CliArgs &args, const char *name, const QString &path, SaveFormat *format);
