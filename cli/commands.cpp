/*
 * Defines the command table of the program: each entry ties a command's name and help texts to its
 * options and to the function that carries it out. main gets a pointer to one entry from the
 * parser and calls its run function with the parsed arguments. A new command therefore needs a
 * declaration and an entry here besides its own code.
 */
#include "cli/cli.h"

// These repeat the definitions in the command sources, so a parameter list changed in one place
// only shows up as a link error. The returned int becomes the exit status of the process;
// read-save, write-save and update can also end with 128 plus a signal number, such as 130 for
// SIGINT (2).
int cli_info(const CliArgs &args);
int cli_dump(const CliArgs &args);
int cli_read_save(const CliArgs &args);
int cli_write_save(const CliArgs &args);
int cli_update(const CliArgs &args);
int cli_convert(const CliArgs &args);
int cli_verify(const CliArgs &args);
int cli_convert_rom(const CliArgs &args);
int cli_dat(const CliArgs &args);
int cli_scan(const CliArgs &args);

namespace {

// For convert, which has no cartridge to ask, so the text promises no default.
const CliOption SAVE_TYPE = {"--save-type", "TYPE", "save memory type: sram, eeprom or flashram"};
// The settings texts are those of ramSizeItems: "32 K" stands for 32768 and "512 B" for 512. They
// hold a space, so the shell needs the quotes to pass them as one argument.
const CliOption SAVE_SIZE = {"--save-size", "N", "save size: bytes, hex or a settings text (\"32 K\", \"512 B\")"};
const CliOption REPORT = {"--report", nullptr, "write a report beside FILE, as FILE.txt (hashes, header, verdicts)"};
// For a transfer, the cartridge's own type and size when left out.
const CliOption SAVE_TYPE_AUTO = {"--save-type", "TYPE",
                                  "save memory type: sram, eeprom or flashram (default: the catalogue's)"};
// The default applies only when the type in use is the one found on the cartridge; with another
// --save-type, save_from_cartridge asks for this option.
const CliOption SAVE_SIZE_AUTO = {"--save-size", "N",
                                  "save size: bytes, hex or a settings text (\"32 K\", \"512 B\"; default: the "
                                  "catalogue's)"};
// The nullptr stands where other options name their value: this one is a bare switch, tested with
// args.has.
const CliOption JSON = {"--json", nullptr, "print JSON instead of text"};
const CliOption SAVE_FORMAT = {"--format", "FORMAT",
                               "save file format: raw, eep, sra, fla or srm (default: by FILE's extension)"};

} // namespace

const std::vector<CliCommand> &cli_commands()
{
    // Built at the first call and kept until the program ends, so a pointer to an entry, like the
    // one main holds, stays valid. Entries are filled by position, and the compiler does not
    // notice two swapped texts: name, arguments, summary, options, example, function.
    static const std::vector<CliCommand> commands = {
        {"info", "", "show the device and the inserted cartridge", {JSON}, "n64dumper-cli info --json", cli_info},
        {"scan", "", "list every dumper drive found: path, label and firmware", {JSON}, "n64dumper-cli scan",
         cli_scan},
        {"dump", "[FILE]", "dump the cartridge ROM into FILE (default: the catalogue's name, in this folder)",
         {{"--rom-size", "N",
           "ROM size: bytes, hex or a settings text (\"256 Mbit\"; default: the catalogue's, else the measured "
           "size)"},
          {"--verify", nullptr, "read the cartridge twice and compare; nothing is written when the reads differ"},
          REPORT},
         "n64dumper-cli dump game.n64 --rom-size \"256 Mbit\" --verify --report", cli_dump},
        {"read-save", "FILE", "read the cartridge's save memory into FILE", {SAVE_TYPE_AUTO, SAVE_SIZE_AUTO, SAVE_FORMAT},
         "n64dumper-cli read-save game.sav --save-type sram --save-size \"32 K\"", cli_read_save},
        {"write-save", "FILE", "write FILE into the cartridge's save memory (the old save is backed up first)",
         {SAVE_TYPE_AUTO, SAVE_SIZE_AUTO, SAVE_FORMAT, {"--verify", nullptr, "read the save back and compare it"}},
         "n64dumper-cli write-save game.sav --save-type eeprom --save-size 512 --verify", cli_write_save},
        {"update", "", "update the device's firmware to the release this program carries", {},
         "n64dumper-cli update", cli_update},
        {"convert", "IN OUT", "convert a save file between formats without a device (by extension: .eep, .sra, "
                              ".fla, .srm; any other is raw)",
         {SAVE_TYPE, SAVE_SIZE, {"--from", "FORMAT", "format of IN: raw, eep, sra, fla or srm"},
          {"--to", "FORMAT", "format of OUT: raw, eep, sra, fla or srm"}},
         "n64dumper-cli convert backup.sav game.sra --save-type sram --save-size \"32 K\"", cli_convert},
        {"verify", "FILE", "judge a ROM image on disk as a dump is judged (any byte order)", {REPORT},
         "n64dumper-cli verify game.v64 --report", cli_verify},
        {"convert-rom", "IN OUT", "rewrite a ROM image in another byte order without a device",
         {{"--order", "ORDER", "byte order of OUT: z64 (the cartridge's), v64 (byte-swapped) or n64 (little-endian)"}},
         "n64dumper-cli convert-rom game.v64 game.z64 --order z64", cli_convert_rom},
        {"dat", "ACTION [FILE]", "import FILE (a DAT in the Logiqx XML format), show or remove the catalogue that "
                                 "verdicts consult before the built-in one",
         {}, "n64dumper-cli dat import \"Nintendo - Nintendo 64 (BigEndian).dat\"", cli_dat},
    };
    return commands;
}
