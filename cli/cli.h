#pragma once
// The command-line front-end: one file per subcommand, each a row of the
// table in commands.cpp. Data and log lines go to stdout, messages about the
// command line and progress to stderr; errors go to stderr as well (cli_log.h).

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// Exit status of every subcommand.
enum CliExit {
    CLI_OK = 0,     // the operation succeeded
    CLI_FAILED = 1, // the operation ran and failed (or is not in this build)
    CLI_USAGE = 2,  // the command line was wrong; nothing was done
};

// An option a subcommand accepts. value names the option's argument in the
// help ("N", "TYPE"); nullptr for a flag.
struct CliOption {
    const char *name; // "--rom-size"
    const char *value;
    const char *help;
};

// A parsed command line. Options are stored by name; a flag holds "".
struct CliArgs {
    QString device;         // --device DIR; empty: search for the drive
    QStringList positional; // the operands after the command name
    QHash<QString, QString> values;
    bool help = false;    // -h/--help: print the help and do nothing else
    bool version = false; // -V/--version
    bool quiet = false;   // -q/--quiet: only errors and the result line
    bool verbose = false; // -v/--verbose: the device's transfers too
    const struct CliCommand *helpCommand = nullptr; // with help: the command named, if any

    bool has(const char *name) const { return values.contains(QLatin1String(name)); }
    QString value(const char *name) const { return values.value(QLatin1String(name)); }
};

struct CliCommand {
    const char *name;
    const char *operands; // "FILE", "IN OUT", "[FILE]" when it may be left out, "" for none
    const char *summary;  // one line for the help
    std::vector<CliOption> options;
    const char *example;
    int (*run)(const CliArgs &args);
};

// The subcommands, in the order the help lists them.
const std::vector<CliCommand> &cli_commands();

// Parses argv. On success returns CLI_OK with command set, or nullptr when
// --help or --version was asked for (args says which); on a usage error
// prints the message and returns CLI_USAGE.
int cli_parse(const QStringList &arguments, const CliCommand **command, CliArgs *args);

// Prints the message and a pointer to --help on stderr; returns CLI_USAGE.
int cli_usage_error(const QString &message);
// The full help text: every command with its options and an example.
QString cli_help_text();
// One command's usage, options and example.
QString cli_command_help_text(const CliCommand &command);

// A size in bytes: decimal, hex (0x...), or a number with a unit as the
// settings show them ("256 Mbit", "32 K", "512 B"; also Kbit, M, KiB, MiB).
// False when the text is none of these or not in 1..2^31-1.
bool cli_size_parse(const QString &text, qint32 *bytes);

// Reads the size option name: CLI_OK and *bytes set, or a usage error printed.
int cli_size_option(const CliArgs &args, const char *name, qint32 *bytes);

// Prints a line on stdout and flushes it, so lines keep their order with stderr.
void cli_out(const QString &line);
// Prints a line on stderr.
void cli_err(const QString &line);
