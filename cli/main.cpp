/*
 * Parses the arguments, answers help and version requests itself and otherwise hands over to the
 * chosen command, whose status becomes the exit code.
 */
#include <QCoreApplication>

#include <cstdio>

#include "cli/cli.h"
#include "cli/cli_log.h"
#include "cli/console.h"
#include "firmware/version_text.h"

int main(int argc, char *argv[])
{
    // Must exist before QCoreApplication::arguments() is called below.
    QCoreApplication app(argc, argv);
    // The same identity toward the toolkit as the window.
    QCoreApplication::setOrganizationName(QStringLiteral("Dummy Project"));
    QCoreApplication::setApplicationName(QStringLiteral("Dummy name"));

    const CliCommand *command = nullptr;
    CliArgs args;
    const int parsed = cli_parse(QCoreApplication::arguments(), &command, &args);
    if (parsed != CLI_OK)
        return parsed;
    // Help and version return before command is used, so neither depends on one having been
    // chosen.
    if (args.help) {
        const QString text = args.helpCommand ? cli_command_help_text(*args.helpCommand) : cli_help_text();
        console_write(stdout, text);
        return CLI_OK;
    }
    if (args.version) {
        console_write(stdout, version_text(QStringLiteral("n64dumper-cli")));
        return CLI_OK;
    }
    if (args.verbose)
        cli_trace_transfers();
    return command->run(args);
}
