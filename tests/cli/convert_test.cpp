/*
 * Runs the convert command inside the test process, on real files in a temporary folder, and
 * compares the files, the exit status and the printed messages. Each test writes its inputs with
 * put, calls run, which parses the arguments and then calls the command's own function, and reads
 * the results back with get. Later calls in a test often use files that earlier ones made, so
 * their order matters. The tests cover conversion between formats, refusals that must leave no
 * output, and outputs that turn out to be the input under another name.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/cli.h"

namespace {

// The low byte of the index is mixed with the next one, so byte 0x0102 is 0x02 ^ 0x01 = 0x03. A
// plain counter would repeat every 256 bytes and hide a block that landed in the wrong place; here
// the 256-byte blocks differ from each other up to 64 KiB.
QByteArray counting(int size)
{
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i ^ (i >> 8));
    return bytes;
}

// The emulators' order: cartridge byte i at i ^ 3.
QByteArray words_reversed(const QByteArray &bytes)
{
    // The size has to be a multiple of 4, or i ^ 3 would reach past the end: with 5 bytes, index 4
    // would read byte 7. Bytes 0 1 2 3 come out as 3 2 1 0, and a second call restores them.
    QByteArray out(bytes.size(), 0);
    for (int i = 0; i < bytes.size(); ++i)
        out[i] = bytes[i ^ 3];
    return out;
}

class Convert : public testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so each one starts with an empty
    // folder, which is removed along with the fixture.
    QTemporaryDir dir;

    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    void put(const char *name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray get(const char *name) const
    {
        QFile f(path(name));
        // The word "missing" stands in for a file that cannot be opened, so a comparison with the
        // expected bytes fails instead of matching an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }

    // Runs "convert" with file names inside the temporary folder; returns the
    // exit status and what went to stdout and stderr.
    int run(QStringList argv, std::string *out = nullptr, std::string *err = nullptr)
    {
        // The first two arguments must be the file names, since they are turned into full paths;
        // options come after them and pass unchanged.
        for (int i = 0; i < 2; ++i)
            argv[i] = path(argv[i].toLatin1().constData());
        const CliCommand *command = nullptr;
        CliArgs args;
        // Capturing starts before the parsing because usage errors are printed there. Both
        // captures have to be ended by the two calls below before run can be used again.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = cli_parse(QStringList{"n64dumper-cli", "convert"} + argv, &command, &args);
        // A parse can succeed without a command, as for a help request, so the pointer is checked
        // before the call.
        if (status == CLI_OK && command)
            status = command->run(args);
        const std::string o = testing::internal::GetCapturedStdout();
        const std::string e = testing::internal::GetCapturedStderr();
        if (out)
            *out = o;
        if (err)
            *err = e;
        return status;
    }
};

TEST_F(Convert, MovesASaveBetweenEveryPairOfFormats)
{
    const QByteArray sram = counting(32768);
    put("cart.sav", sram);
    std::string out;
    ASSERT_EQ(run({"cart.sav", "game.sra", "--save-type", "sram", "--save-size", "32 K"}, &out), CLI_OK);
    EXPECT_EQ(out, QStringLiteral("Converted %1 (raw) to %2 (sra): 32768 bytes of save memory.\n")
                       .arg(path("cart.sav"), path("game.sra"))
                       .toStdString());
    EXPECT_EQ(get("game.sra"), words_reversed(sram));

    // Into a new .srm and back out of it; then an EEPROM joins the same .srm.
    ASSERT_EQ(run({"game.sra", "game.srm", "--save-type", "sram", "--save-size", "0x8000"}), CLI_OK);
    // In the .srm the SRAM starts at 0x20800 and is word-reversed as in a .sra, while the EEPROM
    // checked below sits at offset 0 in its plain order.
    EXPECT_EQ(get("game.srm").mid(0x20800, 0x8000), words_reversed(sram));
    // Starting at byte 5 makes these bytes differ from the beginning of the SRAM data, so a mix-up
    // of the two saves would show.
    const QByteArray eeprom = counting(2048).mid(5, 512);
    put("old.eep", eeprom);
    ASSERT_EQ(run({"old.eep", "game.srm", "--save-type", "eeprom", "--save-size", "512"}), CLI_OK);
    EXPECT_EQ(get("game.srm").left(512), eeprom);
    // Read after the EEPROM was added, this shows that writing one save into an existing .srm
    // keeps the other.
    ASSERT_EQ(run({"game.srm", "back.bin", "--save-type", "sram", "--save-size", "32K"}), CLI_OK);
    EXPECT_EQ(get("back.bin"), sram);
    ASSERT_EQ(run({"game.srm", "back.eep", "--save-type", "eeprom", "--save-size", "512"}), CLI_OK);
    EXPECT_EQ(get("back.eep"), eeprom);

    // A raw dump that someone named .sra: --from says what it is.
    put("dump.sra", sram);
    // The .sra ending would otherwise decide the input format, and the bytes would be reversed on
    // reading and again on writing, ending up unchanged.
    ASSERT_EQ(run({"dump.sra", "fixed.sra", "--from", "raw", "--save-type", "sram", "--save-size", "32K"}), CLI_OK);
    EXPECT_EQ(get("fixed.sra"), words_reversed(sram));
    ASSERT_EQ(run({"fixed.sra", "plain.dat", "--to", "RAW", "--save-type", "sram", "--save-size", "32K"}), CLI_OK);
    EXPECT_EQ(get("plain.dat"), sram);
}

TEST_F(Convert, RefusesWhatDoesNotFitAndWritesNothing)
{
    put("cart.sav", counting(32768));
    put("short.sra", counting(1000));
    struct Case {
        QStringList argv;
        int status;
        const char *message; // the start of stderr; the input or output path comes first for a refusal
    } cases[] = {
        {{"cart.sav", "out.eep", "--save-type", "sram", "--save-size", "32K"}, CLI_FAILED,
         "out.eep: A .eep file holds EEPROM, not SRAM."},
        {{"short.sra", "out.sav", "--save-type", "sram", "--save-size", "32K"}, CLI_FAILED,
         "short.sra: The file is 1000 bytes; a .sra file has 32768 bytes."},
        {{"cart.sav", "out.sra", "--save-type", "sram", "--save-size", "64K"}, CLI_FAILED,
         "out.sra: A .sra file holds at most 32768 bytes of SRAM; the save size is 65536 bytes."},
        {{"cart.sav", "out.sra", "--to", "mpk", "--save-type", "sram", "--save-size", "32K"}, CLI_USAGE,
         "n64dumper-cli: --to: 'mpk' is not raw, eep, sra, fla or srm"},
        {{"cart.sav", "out.sra", "--save-size", "32K"}, CLI_USAGE, "n64dumper-cli: --save-type is required"},
    };
    for (const Case &c : cases) {
        std::string err;
        EXPECT_EQ(run(c.argv, nullptr, &err), c.status) << c.message;
        // A refusal names the full path of the file it concerns, so the folder is put in front; a
        // usage error starts with the program name and needs no prefix.
        const std::string prefix = c.status == CLI_FAILED ? (dir.path() + "/").toStdString() : "";
        EXPECT_EQ(err.substr(0, err.find('\n')), prefix + c.message);
        // The three names cover the outputs of the whole table, and looking after every row ties a
        // stray file to the row that made it.
        EXPECT_FALSE(QFile::exists(path("out.eep")) || QFile::exists(path("out.sav")) || QFile::exists(path("out.sra")));
    }
}

// An output that is the input itself, by its name, a link or a hard link,
// is written only in the input's own format: a .srm cut down to one EEPROM
// would lose every other save and the controller paks it holds.
TEST_F(Convert, NeverReplacesItsInputByAnotherFormat)
{
    const QByteArray sram = counting(32768);
    put("cart.sav", sram);
    ASSERT_EQ(run({"cart.sav", "game.srm", "--save-type", "sram", "--save-size", "32K"}), CLI_OK);
    put("old.eep", counting(512));
    ASSERT_EQ(run({"old.eep", "game.srm", "--save-type", "eeprom", "--save-size", "512"}), CLI_OK);
    // The container now holds both an SRAM and an EEPROM save. This copy is the state that every
    // row below must leave behind.
    const QByteArray container = get("game.srm");
    ASSERT_TRUE(QFile::link(path("game.srm"), path("link.eep")));
    // A hard link is a second name for the same file with no path leading to the other, so
    // comparing names or resolving links would not reveal it.
    ASSERT_EQ(::link(QFile::encodeName(path("game.srm")).constData(), QFile::encodeName(path("hard.eep")).constData()), 0);
    // Opening a FIFO for writing can block until a reader appears, so the refusal has to come
    // before such an open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.eep")).constData(), 0600), 0);

    struct Case {
        const char *name;
        QStringList argv;
        int status;
        const char *message; // stderr's first line after the output's path; "" for none
    } cases[] = {
        {"over itself", {"game.srm", "game.srm", "--to", "eep", "--save-type", "eeprom", "--save-size", "512"},
         CLI_FAILED, " is the input file; a save converted from srm to eep goes to another file."},
        {"through a link", {"game.srm", "link.eep", "--save-type", "eeprom", "--save-size", "512"}, CLI_FAILED,
         " is the input file; a save converted from srm to eep goes to another file."},
        {"through a hard link", {"game.srm", "hard.eep", "--save-type", "eeprom", "--save-size", "512"}, CLI_FAILED,
         " is the input file; a save converted from srm to eep goes to another file."},
        {"a FIFO", {"game.srm", "pipe.eep", "--save-type", "eeprom", "--save-size", "512"}, CLI_FAILED,
         " is not a regular file."},
        {"over itself in its own format", {"game.srm", "game.srm", "--save-type", "sram", "--save-size", "32K"},
         CLI_OK, ""},
    };
    // The last row may write, but it puts the SRAM back into the container it came from, so the
    // content stays equal there too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(run(c.argv, nullptr, &err), c.status) << err;
        if (*c.message) {
            EXPECT_EQ(err.substr(0, err.find('\n')), path(c.argv[1].toLatin1().constData()).toStdString() + c.message);
        }
        EXPECT_TRUE(get("game.srm") == container);
        // Had the command put a new file in place under this name, game.srm would be intact, but
        // hard.eep would have only the 512 bytes of the EEPROM.
        EXPECT_EQ(QFileInfo(path("hard.eep")).size(), container.size());
    }
    // Checks that the FIFO was not removed and replaced by a regular file of the same name.
    struct stat pipe {};
    ASSERT_EQ(::stat(QFile::encodeName(path("pipe.eep")).constData(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
}

} // namespace
