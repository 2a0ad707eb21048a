/*
 * Checks the command line front end without running a command: size texts, the parsing of
 * arguments into a command and its options, and the help texts. The parser hands back three things
 * that the tests compare together, namely a status, a pointer to the chosen command and a CliArgs
 * with the values. A status of CLI_OK does not by itself mean there is a command to run, because
 * help and version requests also return it and leave the pointer null. The help tests take their
 * expected words from the command table itself, so a new command or option is covered once it is
 * in that table.
 */
#include <gtest/gtest.h>

#include "cli/cli.h"

namespace {

struct SizeCase {
    const char *text;
    qint32 bytes; // 0: refused
};

TEST(CliSize, AcceptsBytesHexAndSettingsTexts)
{
    // K and M count in steps of 1024, and the bit units are divided by 8: "256 Mbit" is 256 * 1024
    // * 1024 / 8 = 33554432 bytes. The limit is that of qint32: 2147483647 passes, while "2048 M"
    // is 2147483648, one too many.
    const SizeCase cases[] = {
        {"33554432", 33554432}, {"0x2000000", 33554432}, {"0X800", 2048},
        {"256 Mbit", 33554432}, {"2 Mbit", 262144},      {"512 Mbit", 67108864},
        {"32 K", 32768},        {"512 B", 512},          {"128K", 131072},
        {"4 Kbit", 512},        {"16kbit", 2048},        {"64 MiB", 67108864},
        {"2 KiB", 2048},        {" 512 ", 512},          {"2147483647", 2147483647},
        {"0", 0},               {"", 0},                 {"-512", 0},
        {"12x", 0},             {"1.5 M", 0},            {"0x", 0},
        {"2048 M", 0},          {"2147483648", 0},       {"0x100000000", 0},
        {"32 Kbits", 0},        {"K", 0},
    };
    for (const SizeCase &c : cases) {
        qint32 bytes = 0;
        // The return value must agree with the row: true for a size, false for a row marked 0.
        // Zero can serve as that mark because a size of "0" is itself refused.
        EXPECT_EQ(cli_size_parse(QString::fromLatin1(c.text), &bytes), c.bytes != 0) << c.text;
        if (c.bytes) {
            EXPECT_EQ(bytes, c.bytes) << c.text;
        }
    }
}

struct ParseCase {
    const char *name;
    QStringList argv; // without the program name
    int status;
    const char *command; // expected command, nullptr for none
    const char *device;
};

TEST(CliParse, CommandsOptionsAndUsageErrors)
{
    // Rows with CLI_OK and a null command are requests for help or version. A missing file is a
    // usage error for read-save but not for dump, which parses without one. The short flags in
    // "-qh" are taken apart, and the help flag among them decides the result.
    const ParseCase cases[] = {
        {"help alone", {"--help"}, CLI_OK, nullptr, ""},
        {"help after a command", {"dump", "-h"}, CLI_OK, nullptr, ""},
        {"device before", {"--device", "/mnt/d", "dump", "a.n64", "--rom-size", "8M"}, CLI_OK, "dump", "/mnt/d"},
        {"device after", {"dump", "a.n64", "--rom-size=8M", "--device=/mnt/e"}, CLI_OK, "dump", "/mnt/e"},
        {"flag", {"write-save", "a.sav", "--verify", "--save-type", "sram", "--save-size", "32K"}, CLI_OK, "write-save", ""},
        {"operand after --", {"dump", "--rom-size", "8M", "--", "-odd.n64"}, CLI_OK, "dump", ""},
        {"no command", {}, CLI_USAGE, nullptr, ""},
        {"unknown command", {"flash"}, CLI_USAGE, nullptr, ""},
        {"unknown option", {"dump", "a.n64", "--speed", "3"}, CLI_USAGE, nullptr, ""},
        {"option of another command", {"read-save", "a.sav", "--verify"}, CLI_USAGE, nullptr, ""},
        {"missing value", {"dump", "a.n64", "--rom-size"}, CLI_USAGE, nullptr, ""},
        {"value on a flag", {"write-save", "a.sav", "--verify=yes"}, CLI_USAGE, nullptr, ""},
        {"dump without a file", {"dump", "--rom-size", "8M"}, CLI_OK, "dump", ""},
        {"read-save without a file", {"read-save", "--save-type", "sram"}, CLI_USAGE, nullptr, ""},
        {"two files", {"dump", "a", "b", "--rom-size", "8M"}, CLI_USAGE, nullptr, ""},
        {"operand to info", {"info", "x"}, CLI_USAGE, nullptr, ""},
        {"two files to convert", {"convert", "a.sav", "b.sra", "--save-type", "sram", "--save-size", "32K"}, CLI_OK, "convert", ""},
        {"one file to convert", {"convert", "a.sav", "--save-type", "sram", "--save-size", "32K"}, CLI_USAGE, nullptr, ""},
        {"version", {"-V"}, CLI_OK, nullptr, ""},
        {"version after a command", {"info", "--version"}, CLI_OK, nullptr, ""},
        {"quiet, compacted with another flag", {"write-save", "a.sav", "-qh"}, CLI_OK, nullptr, ""},
        {"quiet and verbose", {"info", "-q", "-v"}, CLI_USAGE, nullptr, ""},
        {"value-taking option before the command", {"--rom-size", "8M", "dump", "a.n64"}, CLI_OK, "dump", ""},
        {"unknown short option", {"info", "-x"}, CLI_USAGE, nullptr, ""},
        // An operand in brackets may be left out.
        {"dat with its file", {"dat", "import", "new.dat"}, CLI_OK, "dat", ""},
        {"dat without a file", {"dat", "show"}, CLI_OK, "dat", ""},
        {"dat without an action", {"dat"}, CLI_USAGE, nullptr, ""},
        {"dat with two files", {"dat", "import", "a.dat", "b.dat"}, CLI_USAGE, nullptr, ""},
    };
    for (const ParseCase &c : cases) {
        // Both are created anew for each row, so a command or device left by one row cannot
        // satisfy the next.
        const CliCommand *command = nullptr;
        CliArgs args;
        // The parser expects the program name as the first element, as in argv, so it is put in
        // front of the row's arguments.
        EXPECT_EQ(cli_parse(QStringList{"n64dumper-cli"} + c.argv, &command, &args), c.status) << c.name;
        // EXPECT_STREQ treats two null pointers as equal and a null and a text as different, so
        // this line also covers the rows that expect no command.
        EXPECT_STREQ(command ? command->name : nullptr, c.command) << c.name;
        EXPECT_EQ(args.device, QString::fromLatin1(c.device)) << c.name;
    }
}

TEST(CliHelp, NamesEveryCommandWithAnExample)
{
    const QString help = cli_help_text();
    for (const CliCommand &command : cli_commands()) {
        // The line break and two blanks tie the match to the start of a line, so a command name
        // that only turns up inside another command's text does not count.
        EXPECT_TRUE(help.contains(QStringLiteral("\n  %1").arg(QLatin1String(command.name)))) << command.name;
        EXPECT_TRUE(help.contains(QLatin1String(command.example))) << command.name;
        for (const CliOption &option : command.options)
            EXPECT_TRUE(help.contains(QLatin1String(option.name))) << option.name;
    }
}

TEST(CliParse, HelpAfterACommandNamesItAndShowsOnlyItsOptions)
{
    const CliCommand *command = nullptr;
    CliArgs args;
    // The fatal checks guard the code below, which dereferences helpCommand. The option before the
    // command checks that its value "/mnt/d" is not mistaken for the command name.
    ASSERT_EQ(cli_parse({"n64dumper-cli", "--device", "/mnt/d", "read-save", "--help"}, &command, &args), CLI_OK);
    ASSERT_TRUE(args.help);
    ASSERT_NE(args.helpCommand, nullptr);
    EXPECT_STREQ(args.helpCommand->name, "read-save");
    const QString help = cli_command_help_text(*args.helpCommand);
    EXPECT_TRUE(help.contains(QLatin1String(args.helpCommand->example)));
    // The list mixes options of read-save with --device and --quiet, which other commands accept
    // too; the command's own help has to show both kinds.
    for (const char *own : {"--save-type", "--save-size", "--format", "--device", "--quiet"})
        EXPECT_TRUE(help.contains(QLatin1String(own))) << own;
    for (const char *other : {"--rom-size", "--verify", "--from"})
        EXPECT_FALSE(help.contains(QLatin1String(other))) << other;
}

TEST(CliParse, FlagsAndValuesReachTheCommand)
{
    const CliCommand *command = nullptr;
    CliArgs args;
    // One call covers a flag ahead of the command, a flag after its operand and a value joined by
    // an equals sign.
    ASSERT_EQ(cli_parse({"n64dumper-cli", "-q", "write-save", "a.sav", "--verify", "--save-size=32K"}, &command, &args),
              CLI_OK);
    EXPECT_TRUE(args.quiet);
    EXPECT_FALSE(args.verbose);
    EXPECT_TRUE(args.has("--verify"));
    EXPECT_EQ(args.value("--save-size"), QStringLiteral("32K"));
    EXPECT_FALSE(args.has("--save-type"));
    // The command name and the options are taken out, so only the file remains as an operand.
    EXPECT_EQ(args.positional, QStringList{"a.sav"});
}

} // namespace
