#include <QCoreApplication>

#include "cli/cli.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The same names as the window, so both keep their save backups in one folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Dummy Project"));
    QCoreApplication::setApplicationName(QStringLiteral("Dummy name"));

    const CliCommand *command = nullptr;
    CliArgs args;
    const int parsed = cli_parse(QCoreApplication::arguments(), &command, &args);
    if (parsed != CLI_OK)
        return parsed;
    if (!command) {
        std::fputs(cli_help_text().toLocal8Bit().constData(), stdout);
        return CLI_OK;
    }
    return command->run(args);
}
