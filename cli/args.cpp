/*
 * Turns the command line into a command with its arguments, and writes the CLI's help, output and
 * error text. cli_parse() first finds the command's name with a rough scan, because the options
 * registered with Qt's parser depend on it, and then lets that parser do the strict pass. The
 * command table and GLOBAL_OPTIONS feed both the parsing and the help, so an option added there
 * reaches both. Wrong usage goes through cli_usage_error(), which prints the message and supplies
 * the exit code.
 */
#include "cli/cli.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

#include "cli/console.h"
#include "device/cart_types.h"

namespace {

const char *const PROGRAM = "n64dumper-cli";

// Options every command takes; a short name where there is one.
struct GlobalOption {
    const char *shortName;
    CliOption option;
};
const GlobalOption GLOBAL_OPTIONS[] = {
    {nullptr, {"--device", "DIR", "use the dumper drive mounted at DIR instead of searching for it"}},
    {"q", {"--quiet", nullptr, "print only errors and the result line"}},
    {"v", {"--verbose", nullptr, "print the device's transfers too"}},
    {"h", {"--help", nullptr, "show this help; after a command, that command's"}},
    {"V", {"--version", nullptr, "show the version, the Qt version and the firmware release carried"}},
};

// The tables keep the dashes for help and messages, while Qt's parser wants names without them.
// Every name passed in must start with two dashes, as two characters are cut unseen.
QString bare(const char *name)
{
    return QLatin1String(name).mid(2); // "--rom-size" -> "rom-size"
}

QCommandLineOption parser_option(const CliOption &option, const char *shortName = nullptr)
{
    QStringList names{bare(option.name)};
    if (shortName)
        names.prepend(QLatin1String(shortName));
    // A value name is what makes Qt expect a value after the option; without one it is registered
    // as a flag.
    if (option.value)
        return QCommandLineOption(names, QLatin1String(option.help), QLatin1String(option.value));
    return QCommandLineOption(names, QLatin1String(option.help));
}

const CliCommand *command_find(const QString &name)
{
    for (const CliCommand &command : cli_commands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// The command that has the option name (without dashes), for a better
// message than "unknown option" when it was given to another command.
const CliCommand *command_with_option(const QString &name)
{
    for (const CliCommand &command : cli_commands())
        for (const CliOption &option : command.options)
            if (name == bare(option.name))
                return &command;
    return nullptr;
}

// Whether some option of that name takes a value. Only used to find the
// command's name among arguments that may put options before it; the parse
// itself then knows each command's own options.
bool option_takes_value(const QString &argument)
{
    // The first option of this name decides, globals before commands. Commands that share an
    // option name must therefore agree on whether it takes a value, or the scan may skip the wrong
    // argument.
    const QString name = argument.mid(2);
    for (const GlobalOption &global : GLOBAL_OPTIONS)
        if (name == bare(global.option.name))
            return global.option.value != nullptr;
    for (const CliCommand &command : cli_commands())
        for (const CliOption &option : command.options)
            if (name == bare(option.name))
                return option.value != nullptr;
    // An unknown option counts as a flag here; the strict parse refuses it afterwards.
    return false;
}

// The first operand: the command's name, or "" when there is none.
QString command_name(const QStringList &arguments)
{
    // Entry 0 is the program itself. For "--device DIR NAME", the option takes a value, so DIR is
    // skipped and NAME is returned; "--device=DIR" carries its value along, so nothing extra is
    // skipped.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // After "--" everything is an operand, so the next argument is the name even if it starts
        // with a dash.
        if (arg == QLatin1String("--"))
            return i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
        if (arg.startsWith(QLatin1String("--"))) {
            if (!arg.contains(QLatin1Char('=')) && option_takes_value(arg))
                ++i;
            continue;
        }
        // The size test lets a lone "-" through as an operand.
        if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
            continue; // short options are flags
        return arg;
    }
    return QString();
}

// Operands as the table writes them: "IN OUT", "[FILE]".
void operand_counts(const CliCommand &command, int *least, int *most)
{
    // "IN OUT" gives least 2 and most 2; "[FILE]" gives 0 and 1. Blanks separate operands, so a
    // bracketed name must not contain one.
    const QStringList names = QString::fromLatin1(command.operands).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    *most = names.size();
    *least = 0;
    for (const QString &name : names)
        if (!name.startsWith(QLatin1Char('[')))
            ++*least;
}

QString option_line(const CliOption &option, const char *shortName = nullptr)
{
    QString head = shortName ? QStringLiteral("-%1, ").arg(QLatin1String(shortName)) : QString();
    head += QLatin1String(option.name);
    if (option.value)
        head += QLatin1Char(' ') + QLatin1String(option.value);
    // The negative width pads on the right to 22 columns, lining up the help texts. A longer head
    // is not cut; it pushes its own help text further right.
    return QStringLiteral("  %1  %2\n").arg(head, -22).arg(QLatin1String(option.help));
}

QString command_head(const CliCommand &command)
{
    QString head = QLatin1String(command.name);
    if (*command.operands)
        head += QLatin1Char(' ') + QLatin1String(command.operands);
    return head;
}

QString global_options_text()
{
    QString text;
    for (const GlobalOption &global : GLOBAL_OPTIONS)
        text += option_line(global.option, global.shortName);
    return text;
}

const char *const EXIT_STATUS =
    "Exit status: 0 success, 1 the operation failed, 2 the command line was wrong,\n"
    "130 stopped by Ctrl+C (SIGINT), 143 stopped by SIGTERM.\n";

} // namespace

void cli_out(const QString &line)
{
    console_write(stdout, line);
    std::fputc('\n', stdout);
    // stdout is usually block-buffered when it goes to a pipe or a file; the flush makes each line
    // appear at once.
    std::fflush(stdout);
}

void cli_err(const QString &line)
{
    console_write(stderr, line);
    std::fputc('\n', stderr);
}

// Returns the exit code so that a caller can report the error and leave in one statement.
int cli_usage_error(const QString &message)
{
    cli_err(QStringLiteral("%1: %2").arg(QLatin1String(PROGRAM), message));
    cli_err(QStringLiteral("Try '%1 --help' for more information.").arg(QLatin1String(PROGRAM)));
    return CLI_USAGE;
}

QString cli_help_text()
{
    // Sections of two-column lines under a heading, as manual-page generators
    // and the shell completion read them.
    QString text;
    QTextStream out(&text);
    out << "Usage: " << PROGRAM << " [OPTIONS] COMMAND [ARGS] [OPTIONS]\n\n"
        << "Reads and writes N64 cartridges through the dumper device, as the window does.\n"
        << "Log lines go to stdout; errors go to stderr too, and progress goes to stderr\n"
        << "when it is a terminal.\n\n"
        << "Options for every command:\n"
        << global_options_text();
    out << "\nCommands:\n";
    for (const CliCommand &command : cli_commands())
        out << QStringLiteral("  %1  %2\n").arg(command_head(command), -22).arg(QLatin1String(command.summary));
    for (const CliCommand &command : cli_commands()) {
        // A command with no options of its own gets no heading.
        if (command.options.empty())
            continue;
        out << "\nOptions of " << command.name << ":\n";
        for (const CliOption &option : command.options)
            out << option_line(option);
    }
    out << "\nExamples:\n";
    for (const CliCommand &command : cli_commands())
        out << "  " << command.example << '\n';
    out << '\n' << EXIT_STATUS;
    return text;
}

QString cli_command_help_text(const CliCommand &command)
{
    QString text;
    QTextStream out(&text);
    out << "Usage: " << PROGRAM << ' ' << command_head(command) << " [OPTIONS]\n\n"
        << command.summary << "\n\n";
    if (!command.options.empty()) {
        out << "Options:\n";
        for (const CliOption &option : command.options)
            out << option_line(option);
        out << '\n';
    }
    out << "Options for every command:\n" << global_options_text() << "\nExample:\n  " << command.example << "\n\n"
        << EXIT_STATUS;
    return text;
}

// On return *command is set only when a command is ready to run. It stays nullptr after an error,
// but also after --help and --version, which return CLI_OK, so a caller must check args->help and
// args->version before using it.
int cli_parse(const QStringList &arguments, const CliCommand **command, CliArgs *args)
{
    *command = nullptr;
    *args = CliArgs();
    const QString name = command_name(arguments);
    // An unknown name does not stop here: --help and --version still work without a valid command,
    // and a bad option is reported ahead of the bad name.
    const CliCommand *found = command_find(name);

    // The global options and the named command's own: any other is refused.
    QCommandLineParser parser;
    // Makes "-qv" mean "-q -v". With the mode set below, options are also recognised after the
    // command and its operands, as the usage line says.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const GlobalOption &global : GLOBAL_OPTIONS)
        parser.addOption(parser_option(global.option, global.shortName));
    if (found)
        for (const CliOption &option : found->options)
            parser.addOption(parser_option(option));

    if (!parser.parse(arguments)) {
        // The parse can also fail with no unknown name, as when an option's value is missing; Qt's
        // own message is used then.
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return cli_usage_error(parser.errorText());
        const QString option = unknown.first();
        // Qt reports the name without dashes, so they are put back by its length.
        const QString spelled = (option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + option;
        // With no command found there is none to name in the message, so even an option some
        // command has is reported as unknown.
        if (found && command_with_option(option))
            return cli_usage_error(QStringLiteral("'%1' does not take the option '%2'").arg(name, spelled));
        return cli_usage_error(QStringLiteral("unknown option '%1'").arg(spelled));
    }
    args->help = parser.isSet(QStringLiteral("help"));
    args->version = parser.isSet(QStringLiteral("version"));
    // Tested before the operands, so help needs neither a command nor its operands. It wins over
    // --version, and helpCommand is nullptr when no command was recognised.
    if (args->help) {
        args->helpCommand = found;
        return CLI_OK;
    }
    if (args->version)
        return CLI_OK;

    QStringList operands = parser.positionalArguments();
    if (operands.isEmpty())
        return cli_usage_error(QStringLiteral("no command given"));
    if (!found)
        return cli_usage_error(QStringLiteral("unknown command '%1'").arg(name));
    // The parser counts the command's name as the first operand; the table's counts do not include
    // it.
    operands.removeFirst();
    int least = 0;
    int most = 0;
    operand_counts(*found, &least, &most);
    if (operands.size() < least)
        return cli_usage_error(QStringLiteral("'%1' needs %2").arg(name, QLatin1String(found->operands)));
    // at(most) is the first operand too many: with most 1 and operands A B, the message names B.
    if (operands.size() > most)
        return cli_usage_error(QStringLiteral("unexpected argument '%1'").arg(operands.at(most)));

    // Keys keep the dashes of the table's spelling. A flag is stored with an empty value and an
    // option not given has no entry, so a flag must be told by its key, not its value.
    for (const CliOption &option : found->options) {
        if (parser.isSet(bare(option.name)))
            args->values.insert(QLatin1String(option.name), option.value ? parser.value(bare(option.name)) : QString());
    }
    args->device = parser.value(QStringLiteral("device"));
    args->quiet = parser.isSet(QStringLiteral("quiet"));
    args->verbose = parser.isSet(QStringLiteral("verbose"));
    if (args->quiet && args->verbose)
        return cli_usage_error(QStringLiteral("--quiet and --verbose exclude each other"));
    args->positional = operands;
    *command = found;
    return CLI_OK;
}

// Takes hexadecimal bytes ("0x800") or a decimal number with an optional unit in any letter case
// ("2 K"), both 2048. *bytes is written only on success.
bool cli_size_parse(const QString &text, qint32 *bytes)
{
    // Units as the settings and cartridge labels write them; K and M count
    // bytes in powers of two, as "2 K" = 2048 in the settings.
    static const struct {
        const char *unit;
        // Bytes in one unit. A kbit is 1024 / 8 = 128 and an mbit 1048576 / 8 = 131072, so "4
        // Mbit" is 524288.
        qint64 factor;
    } UNITS[] = {
        {"", 1},           {"b", 1},
        {"k", 1024},       {"kb", 1024},      {"kib", 1024},
        {"m", 1048576},    {"mb", 1048576},   {"mib", 1048576},
        {"kbit", 128},     {"mbit", 131072},
    };
    static const QRegularExpression HEX(QStringLiteral("^0[xX]([0-9a-fA-F]{1,8})$"));
    // The digit limits keep the arithmetic within 64 bits: ten digits times 1048576 stays near
    // 10^16, far below the qint64 maximum.
    static const QRegularExpression NUMBER(QStringLiteral("^([0-9]{1,10})\\s*([A-Za-z]*)$"));

    const QString trimmed = text.trimmed();
    // Stays -1 when neither pattern matches or the unit is not in the table, which the range check
    // below then refuses.
    qint64 value = -1;
    QRegularExpressionMatch match = HEX.match(trimmed);
    if (match.hasMatch()) {
        value = match.captured(1).toLongLong(nullptr, 16);
    } else if ((match = NUMBER.match(trimmed)).hasMatch()) {
        const QString unit = match.captured(2).toLower();
        for (const auto &u : UNITS)
            if (unit == QLatin1String(u.unit))
                value = match.captured(1).toLongLong() * u.factor;
    }
    // Zero is refused, as is anything a qint32 cannot hold: "2047M" passes, but "2048M" is
    // 2147483648, one too many.
    if (value < 1 || value > 0x7FFFFFFF)
        return false;
    *bytes = qint32(value);
    return true;
}

// The name carries its dashes, serving both as lookup key and in the message. On any result but
// CLI_OK the error is already printed and *bytes is unchanged, so the caller only has to pass the
// code on.
int cli_size_option(const CliArgs &args, const char *name, qint32 *bytes)
{
    if (!args.has(name))
        return cli_usage_error(QStringLiteral("%1 is required").arg(QLatin1String(name)));
    if (!cli_size_parse(args.value(name), bytes))
        return cli_usage_error(
            QStringLiteral("%1: '%2' is not a size").arg(QLatin1String(name), args.value(name)));
    return CLI_OK;
}
