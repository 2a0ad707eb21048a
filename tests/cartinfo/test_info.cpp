// Info against the emulated device. Each test expects the emulator its ctest
// entry mounted (see CMakeLists.txt) and looks only at that mount.

#include "info.h"

#include "device/device.h"
#include "device/device_lock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Every report call as one entry, presets in brackets, so that the order of
// lines, rule and presets is checked as a whole.
class Recorder : public InfoReport
{
public:
    // Filled in the order info_run makes its calls; run_info hands it on with the result.
    QStringList entries;
    void line(const QString &text) override { entries << text; }
    void rule() override { entries << "<hr><br>"; }
    // The brackets keep a preset apart from a text line, so a value that is only printed cannot
    // pass for one that is set.
    void presetEEPType(int type) override { entries << QString("[EEPType %1]").arg(type); }
    void presetRamSize(int size) override { entries << QString("[RamSize %1]").arg(size); }
    void presetRomSize(int size) override { entries << QString("[RomSize %1]").arg(size); }
};

// What info_run returned, and everything it reported on the way.
struct InfoRun {
    InfoResult result;
    QStringList entries;
};

// Info with discovery limited to root: this test's emulator mount unless
// told otherwise, since other emulators may be mounted at the same time.
InfoRun run_info(const char *root = std::getenv("N64_EMU_MOUNT"))
{
    // getenv gives null for an unset variable, and null is what lifts the restriction below. The
    // empty string keeps the two cases apart.
    find_device_restrict(root ? root : "");
    Recorder rec;
    const InfoResult result = info_run(rec);
    // The restriction is not tied to this run, so it is lifted before returning; otherwise it
    // would carry over into later device searches.
    find_device_restrict(nullptr);
    return {result, rec.entries};
}

// The device block, the drive being this test's emulator mount.
QStringList device_lines()
{
    // Five entries, the last a bare line break that closes the block. A change in their number
    // also concerns the test of the drive's labels, which cuts out the first five.
    return {"--Device information--", "Driver label: N64DUMPER", "Device firmware: N64_PCB03_FW300",
            "Drive: " + QString::fromLocal8Bit(std::getenv("N64_EMU_MOUNT")), "\r\n"};
}

// Opens the report for every cartridge that is not identified. The entries are compared character
// by character, so any change of wording has to be made here as well.
const QStringList HINTS = {"Can not auto detect cartridge information.",
                           "Make sure:",
                           " 1.Insert a n64 cartridge.",
                           " 2.Turn off anti-virus software.",
                           " 3.Cartrodge damaged or dirty.",
                           " 4.Unknow cartridge(Try to set by yourself).",
                           " 5.Click <info> again to retry."};

// Takes the place of the save lines when the probe finds nothing. No EEPType or RamSize preset
// goes with it, so the save settings are left alone.
const QString NO_SAVE_FOUND =
    "Save type: none found (an EEPROM cannot be probed; choose it in Settings if the cartridge saves)";

// Checks the outcome and the full list of entries, so an extra, missing or misplaced line fails
// too. The device block is put in front here; callers give only what follows it. The results are
// compared as ints, which gtest prints as plain numbers.
void expect_run(InfoResult result, const QStringList &afterDevice)
{
    const InfoRun run = run_info();
    EXPECT_EQ(int(run.result), int(result));
    EXPECT_EQ(run.entries, device_lines() + afterDevice);
}

} // namespace

TEST(InfoNoDevice, TheTextAndWhatToCheck)
{
    // A path that does not exist replaces the default mount, so emulators mounted at the same time
    // are not found. The device block is missing as well, hence no expect_run.
    const InfoRun run = run_info("/nonexistent/n64-dumper-mount");
    EXPECT_EQ(int(run.result), int(InfoResult::NoDevice));
    EXPECT_EQ(run.entries, (QStringList{"Can not found dump device.",
                                        "Check that the dumper is plugged in and its drive is mounted."}));
}

TEST(InfoNoDevice, BusyWhileAnotherOperationHoldsTheDevice)
{
    // Held until the test ends, so the lock is taken while info_run runs. The path below has no
    // device either; getting Busy and not NoDevice shows that the lock is tried before the search.
    const DeviceLock other;
    const InfoRun run = run_info("/nonexistent/n64-dumper-mount");
    EXPECT_EQ(int(run.result), int(InfoResult::Busy));
    EXPECT_EQ(run.entries, QStringList{"The device is busy with another operation."});
}

TEST(InfoKnown, Sram)
{
    // The save presets follow the RAM lines directly, while the ROM size preset comes last, after
    // the rule. It is in bytes where the text has KB: 32768 * 1024 = 33554432.
    expect_run(InfoResult::Identified,
               {"--N64 Cartridge information--", "Title: Legend of Zelda, The - Ocarina of Time (USA) (Rev 2)",
                "Year: 1998", "Publisher: Nintendo", "Serial: NUS-CZLE-USA", "ROM Size: 32768KB", "RAM Type: SRAM",
                "RAM Size: 32768B", "[EEPType 0]", "[RamSize 32768]", "CIC: 6102", "<hr><br>", "[RomSize 33554432]"});
}

TEST(InfoKnown, Eeprom512)
{
    // A European cartridge: its 6102 boot code comes with a 7101 chip.
    expect_run(InfoResult::Identified,
               {"--N64 Cartridge information--", "Title: GoldenEye 007 (Europe)", "Year: 1997", "Publisher: Nintendo",
                "ROM Size: 12288KB", "RAM Type: EEP", "RAM Size: 512B", "[EEPType 1]", "[RamSize 512]", "CIC: 7101",
                "<hr><br>", "[RomSize 12582912]"});
}

TEST(InfoKnown, Eeprom2048)
{
    // The type preset is 1 as for the 512-byte EEPROM, so only the RamSize preset tells the two
    // apart.
    expect_run(InfoResult::Identified,
               {"--N64 Cartridge information--", "Title: Yoshi's Story (USA) (En,Ja)", "Year: 1998",
                "Publisher: Nintendo", "Serial: NUS-NYSE-USA", "ROM Size: 16384KB", "RAM Type: EEP", "RAM Size: 2048B",
                "[EEPType 1]", "[RamSize 2048]", "CIC: 6102", "<hr><br>", "[RomSize 16777216]"});
}

TEST(InfoKnown, FlashRam)
{
    // The chip name is read from the cartridge, and its line stands between the RAM size and the
    // presets.
    expect_run(InfoResult::Identified,
               {"--N64 Cartridge information--", "Title: Legend of Zelda, The - Majora's Mask (USA)", "Year: 2000",
                "Publisher: Nintendo", "Serial: NUS-NZSE-USA", "ROM Size: 32768KB", "RAM Type: FRAM",
                "RAM Size: 131072B", "FlashRAM chip: MX29L1100", "[EEPType 2]", "[RamSize 131072]", "CIC: 6105",
                "<hr><br>", "[RomSize 33554432]"});
}

// The catalogue says FlashRAM, the bus holds an SRAM (blank: zeros).
TEST(InfoKnown, FlashRamThatDoesNotAnswer)
{
    // The warning takes the place of the chip line. The cartridge still counts as identified, and
    // the presets keep the catalogue's type 2 and 131072 bytes.
    expect_run(InfoResult::Identified,
               {"--N64 Cartridge information--", "Title: Legend of Zelda, The - Majora's Mask (USA)", "Year: 2000",
                "Publisher: Nintendo", "Serial: NUS-NZSE-USA", "ROM Size: 32768KB", "RAM Type: FRAM",
                "RAM Size: 131072B", "Warning: no FlashRAM answers (ID read as 00000000 00000000).", "[EEPType 2]",
                "[RamSize 131072]", "CIC: 6105", "<hr><br>", "[RomSize 33554432]"});
}

TEST(InfoKnown, NoSaveMemory)
{
    // Neither RAM lines nor save presets appear, and nothing asks the user to choose a type;
    // compare the unknown save type below.
    expect_run(InfoResult::Identified,
               {"--N64 Cartridge information--", "Title: 007 - The World Is Not Enough (USA)", "Year: 2000",
                "Publisher: Electronic Arts", "ROM Size: 32768KB", "CIC: 6102", "<hr><br>", "[RomSize 33554432]"});
}

TEST(InfoKnown, UnknownSaveType)
{
    // Unlike a cartridge without save memory, this one gets a line sending the user to Settings.
    // Again no save preset is made, as there is no known value to set.
    expect_run(InfoResult::Identified,
               {"--N64 Cartridge information--", "Title: Bakuretsu Muteki Bangaioh (Japan)", "Year: 1999",
                "Publisher: Entertainment Software Publishing", "Serial: NUS-NBNJ-JPN", "ROM Size: 12288KB",
                "Save type: unknown; set it in Settings if the cartridge saves.", "CIC: 6102", "<hr><br>",
                "[RomSize 12582912]"});
}

TEST(InfoKnown, RomSizeNoListHolds)
{
    // The catalogue's size is passed on exactly, 3840 * 1024 = 3932160, and is not rounded up to a
    // common size.
    expect_run(InfoResult::Identified,
               {"--N64 Cartridge information--", "Title: Shufflepuck 64 (World) (Aftermarket) (Unl)",
                "ROM Size: 3840KB", "Save type: unknown; set it in Settings if the cartridge saves.", "CIC: 6102",
                "<hr><br>", "[RomSize 3932160]"});
}

TEST(InfoUnknown, MeasuredAtTheNextListedSize)
{
    // The measured size is preset just like one from the catalogue, 8192 * 1024 = 8388608, though
    // the result stays Unknown.
    expect_run(InfoResult::Unknown,
               HINTS + QStringList{"CIC: 6106", "Measured ROM size: 8192 KB",
                                   NO_SAVE_FOUND, "<hr><br>", "[RomSize 8388608]"});
}

// The save memory of a cartridge the catalogue does not know, asked with
// reads and the ID command only: the emulator's save file never appears.
TEST(InfoUnknown, SaveMemoryProbed)
{
    const struct {
        const char *name;
        const char *type; // the emulator's --save-type, in N64_INFO_SAVE
        QStringList lines;
    } rows[] = {
        {"FlashRAM", "flashram",
         {"Save type: FlashRAM (MX29L1101), 128 KB", "[EEPType 2]", "[RamSize 131072]"}},
        {"SRAM", "sram", {"Save type: SRAM, 32 KB (probed)", "[EEPType 0]", "[RamSize 32768]"}},
    };
    // The emulator has one save type per mount, so each run of this test checks the one row the
    // variable names and skips the others.
    const char *type = std::getenv("N64_INFO_SAVE");
    // Building a std::string from null is undefined, so an unset variable has to stop the test
    // here.
    ASSERT_NE(type, nullptr);
    for (const auto &row : rows) {
        if (std::string(type) != row.type)
            continue;
        SCOPED_TRACE(row.name);
        expect_run(InfoResult::Unknown, HINTS + QStringList{"CIC: 6106", "Measured ROM size: 8192 KB"} + row.lines +
                                            QStringList{"<hr><br>", "[RomSize 8388608]"});
        const std::string save = std::string(std::getenv("N64_EMU_DIR")) + "/cart.sav";
        // access returns 0 when the file exists, so any other value means that no save file was
        // written.
        EXPECT_NE(access(save.c_str(), F_OK), 0) << "the probe changed the save";
        // The chip is left in read-array mode: a second run finds the same.
        expect_run(InfoResult::Unknown, HINTS + QStringList{"CIC: 6106", "Measured ROM size: 8192 KB"} + row.lines +
                                            QStringList{"<hr><br>", "[RomSize 8388608]"});
    }
}

TEST(InfoUnknown, NoEndWithin64MiB)
{
    // Without a size there is no RomSize preset and the report ends at the rule. The save memory
    // is still probed, and the CIC is still named.
    expect_run(InfoResult::Unknown, HINTS + QStringList{"CIC: 6102", "ROM size could not be measured", NO_SAVE_FOUND,
                                                        "<hr><br>"});
}

TEST(InfoUnknown, NoCartridge)
{
    // Open bus ends the report early: no CIC, no size, no save line and no preset. It counts as
    // Unknown and not as a failed read, since the read itself worked.
    expect_run(InfoResult::Unknown,
               HINTS + QStringList{"No cartridge answers: the ROM reads as open bus.", "<hr><br>"});
}

TEST(InfoFailure, ShortHeaderRead)
{
    // The device block is already out when the read fails, so expect_run still fits. After it
    // comes the error alone, without hints or rule.
    expect_run(InfoResult::ReadFailed, {"Read ROM error."});
}

TEST(InfoFailure, InitCommandNotWritten)
{
    // As with the failed read, the drive's details come first and the error ends the report, but
    // the result is a different one.
    expect_run(InfoResult::InitFailed, {"Initialize device error."});
}

TEST(InfoDevice, LabelsAsTheDriveGivesThem)
{
    // Sixteen characters fill the firmware label with no NUL: all of them show.
    const InfoRun run = run_info();
    // Only the first five entries are compared, as the cartridge part is not the subject here.
    // device_lines cannot be used because it holds the usual labels, whose firmware text is one
    // character shorter, 15 and not 16.
    EXPECT_EQ(run.entries.mid(0, 5), QStringList({"--Device information--", "Driver label: MY DUMPER",
                                                  "Device firmware: N64_PCB03_FW3000",
                                                  "Drive: " + QString::fromLocal8Bit(std::getenv("N64_EMU_MOUNT")),
                                                  "\r\n"}));
}
