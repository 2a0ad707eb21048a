#include "cli/cli.h"

#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

#include "device/cart_types.h"

namespace {

const char *const PROGRAM = "n64dumper-cli";

// Options every command takes.
const CliOption GLOBAL_OPTIONS[] = {
    {"--device", "DIR", "use the dumper drive mounted at DIR instead of searching for it"},
    {"--help", nullptr, "show this help"},
};

const CliOption *option_find(const std::vector<CliOption> &options, const QString &name)
{
    for (const CliOption &option : GLOBAL_OPTIONS)
        if (name == QLatin1String(option.name))
            return &option;
    for (const CliOption &option : options)
        if (name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

const CliCommand *command_find(const QString &name)
{
    for (const CliCommand &command : cli_commands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

QString option_line(const CliOption &option)
{
    QString head = QLatin1String(option.name);
    if (option.value)
        head += QLatin1Char(' ') + QLatin1String(option.value);
    return QStringLiteral("  %1  %2\n").arg(head, -22).arg(QLatin1String(option.help));
}

} // namespace

void cli_out(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void cli_err(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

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
    out << "Usage: " << PROGRAM << " [--device DIR] COMMAND [ARGS] [OPTIONS]\n\n"
        << "Reads and writes N64 cartridges through the dumper device, as the window does.\n"
        << "Log lines go to stdout; progress goes to stderr when it is a terminal.\n\n"
        << "Options for every command:\n";
    for (const CliOption &option : GLOBAL_OPTIONS)
        out << option_line(option);
    out << "\nCommands:\n";
    for (const CliCommand &command : cli_commands()) {
        QString head = QLatin1String(command.name);
        if (*command.operands)
            head += QLatin1Char(' ') + QLatin1String(command.operands);
        out << QStringLiteral("  %1  %2\n").arg(head, -22).arg(QLatin1String(command.summary));
    }
    for (const CliCommand &command : cli_commands()) {
        if (command.options.empty())
            continue;
        out << "\nOptions of " << command.name << ":\n";
        for (const CliOption &option : command.options)
            out << option_line(option);
    }
    out << "\nExamples:\n";
    for (const CliCommand &command : cli_commands())
        out << "  " << command.example << '\n';
    out << "\nExit status: 0 success, 1 the operation failed, 2 the command line was wrong.\n";
    return text;
}

int cli_parse(const QStringList &arguments, const CliCommand **command, CliArgs *args)
{
    *command = nullptr;
    *args = CliArgs();
    QStringList operands;
    QList<QPair<QString, QString>> options; // checked once the command is known
    bool help = false;
    bool optionsEnd = false;

    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (optionsEnd || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            operands << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            help = true;
            continue;
        }
        QString name = arg;
        QString value;
        bool inlineValue = false;
        const int eq = arg.indexOf(QLatin1Char('='));
        if (eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
            inlineValue = true;
        }
        // Which options take a value is the same in every command that has them.
        const CliOption *known = option_find({}, name);
        for (const CliCommand &c : cli_commands())
            if (!known)
                known = option_find(c.options, name);
        if (!known)
            return cli_usage_error(QStringLiteral("unknown option '%1'").arg(name));
        if (known->value && !inlineValue) {
            if (i + 1 >= arguments.size())
                return cli_usage_error(QStringLiteral("option '%1' needs a value").arg(name));
            value = arguments.at(++i);
        } else if (!known->value && inlineValue) {
            return cli_usage_error(QStringLiteral("option '%1' takes no value").arg(name));
        }
        options.append({name, value});
    }

    if (help)
        return CLI_OK;
    if (operands.isEmpty())
        return cli_usage_error(QStringLiteral("no command given"));
    const QString name = operands.takeFirst();
    const CliCommand *found = command_find(name);
    if (!found)
        return cli_usage_error(QStringLiteral("unknown command '%1'").arg(name));

    for (const auto &option : options) {
        if (!option_find(found->options, option.first))
            return cli_usage_error(
                QStringLiteral("'%1' does not take the option '%2'").arg(name, option.first));
        if (option.first == QLatin1String("--device"))
            args->device = option.second;
        else
            args->values.insert(option.first, option.second);
    }
    const int wanted = QString::fromLatin1(found->operands).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    if (operands.size() < wanted)
        return cli_usage_error(QStringLiteral("'%1' needs %2").arg(name, QLatin1String(found->operands)));
    if (operands.size() > wanted)
        return cli_usage_error(QStringLiteral("unexpected argument '%1'").arg(operands.at(wanted)));
    args->positional = operands;
    *command = found;
    return CLI_OK;
}

bool cli_size_parse(const QString &text, qint32 *bytes)
{
    // Units as the settings and cartridge labels write them; K and M count
    // bytes in powers of two, as "2 K" = 2048 in the settings.
    static const struct {
        const char *unit;
        qint64 factor;
    } UNITS[] = {
        {"", 1},           {"b", 1},
        {"k", 1024},       {"kb", 1024},      {"kib", 1024},
        {"m", 1048576},    {"mb", 1048576},   {"mib", 1048576},
        {"kbit", 128},     {"mbit", 131072},
    };
    static const QRegularExpression HEX(QStringLiteral("^0[xX]([0-9a-fA-F]{1,8})$"));
    static const QRegularExpression NUMBER(QStringLiteral("^([0-9]{1,10})\\s*([A-Za-z]*)$"));

    const QString trimmed = text.trimmed();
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
    if (value < 1 || value > 0x7FFFFFFF)
        return false;
    *bytes = qint32(value);
    return true;
}

int cli_size_option(const CliArgs &args, const char *name, qint32 *bytes)
{
    if (!args.has(name))
        return cli_usage_error(QStringLiteral("%1 is required").arg(QLatin1String(name)));
    if (!cli_size_parse(args.value(name), bytes))
        return cli_usage_error(
            QStringLiteral("%1: '%2' is not a size").arg(QLatin1String(name), args.value(name)));
    return CLI_OK;
}
