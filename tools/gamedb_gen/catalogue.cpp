#include "catalogue.h"

#include "source_parse.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>

namespace gamedb {
namespace {

// One No-Intro image in big-endian (.z64) order: the only order whose MD5 the
// ROM catalogue is keyed by, and the order the CRC32 column refers to.
struct Image {
    std::string name;     // No-Intro name: the file name without extension
    std::string gameName; // the game entry's name (shorter: no "(Unl)" etc.)
    std::string gameYear; // the game entry's own release year, rarely given
    uint32_t size = 0;
    uint32_t crc = 0;
    std::string md5;
    std::string serial; // 4-character game code, if No-Intro gives one
};

// Parenthesised tags of a No-Intro name, in order: "(USA) (Rev 1)" gives
// "USA", "Rev 1". The first one is the region list.
std::vector<std::string> name_tags(const std::string &name)
{
    std::vector<std::string> tags;
    size_t pos = 0;
    while ((pos = name.find('(', pos)) != std::string::npos) {
        size_t end = name.find(')', pos);
        if (end == std::string::npos)
            break;
        tags.push_back(name.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    return tags;
}

std::vector<std::string> split_words(const std::string &s)
{
    std::vector<std::string> words;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == ',') {
            if (!cur.empty())
                words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        words.push_back(cur);
    return words;
}

bool tags_have_word(const std::vector<std::string> &tags, const std::set<std::string> &words)
{
    for (const std::string &t : tags)
        for (const std::string &w : split_words(t))
            if (words.count(w))
                return true;
    return false;
}

bool tags_contain(const std::vector<std::string> &tags, const std::vector<std::string> &parts)
{
    for (const std::string &t : tags)
        for (const std::string &p : parts)
            if (t.find(p) != std::string::npos)
                return true;
    return false;
}

std::vector<std::string> regions_of(const std::vector<std::string> &tags)
{
    std::vector<std::string> regions;
    if (!tags.empty()) {
        std::string s = tags.front();
        size_t pos = 0;
        while (pos <= s.size()) {
            size_t comma = s.find(", ", pos);
            regions.push_back(s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
            if (comma == std::string::npos)
                break;
            pos = comma + 2;
        }
    }
    return regions;
}

// Tags that mark a release on cartridge after the console's retail years, or
// by an unlicensed publisher.
const std::set<std::string> LATER_RELEASE_TAGS = {"Unl", "Aftermarket", "Limited Run Games",
                                                   "Piko Interactive"};

bool is_later_release(const std::vector<std::string> &tags)
{
    for (const std::string &t : tags)
        if (LATER_RELEASE_TAGS.count(t))
            return true;
    return false;
}

// Why an image is not a cartridge a collector can own, or "" when it is one.
// Only the No-Intro name says so; the ROM catalogue's names are older and
// looser.
std::string exclusion_reason(const std::string &name)
{
    const std::vector<std::string> tags = name_tags(name);
    if (tags_have_word(tags, {"Beta", "Proto", "Demo", "Kiosk", "Debug", "Sample", "Test"}))
        return "beta, prototype, demo, kiosk, debug or test image";
    if (tags_have_word(tags, {"Pirate", "Hack", "Translated"}) || name.find("[b]") != std::string::npos
        || name.find("[h") != std::string::npos || name.find("[T") != std::string::npos)
        return "pirate, hacked, translated or bad image";
    // iQue images carry the region China (there is no other Chinese cartridge);
    // the others are discs, emulator bundles, hotel servers and disk drives.
    const std::vector<std::string> regions = regions_of(tags);
    if (std::find(regions.begin(), regions.end(), "China") != regions.end()
        || tags_contain(tags, {"iQue", "Virtual Console", "GameCube", "Collection", "Switch Online",
                               "LodgeNet", "64DD", "Manual", "Game Jam"}))
        return "not a cartridge (iQue, disc, emulator release, 64DD)";
    // Unlicensed images that no one sold on a cartridge are public-domain
    // demos and homebrew passed around as files.
    if (std::find(tags.begin(), tags.end(), "Unl") != tags.end()) {
        bool cartridge = false;
        for (const std::string &t : tags)
            cartridge = cartridge || (t != "Unl" && LATER_RELEASE_TAGS.count(t));
        if (!cartridge)
            return "unlicensed image never sold on a cartridge";
    }
    return {};
}

// "Rev 2" -> 2, "Rev A" -> 1; 0 for the first release.
int revision_of(const std::vector<std::string> &tags)
{
    for (const std::string &t : tags) {
        if (t.size() < 5 || t.compare(0, 4, "Rev ") != 0)
            continue;
        const std::string r = t.substr(4);
        if (r.size() == 1 && r[0] >= 'A' && r[0] <= 'Z')
            return r[0] - 'A' + 1;
        return std::atoi(r.c_str());
    }
    return 0;
}

// Where most cartridges were sold: the Americas, then Europe, then Japan.
int region_rank(const std::vector<std::string> &tags)
{
    static const std::vector<std::string> order = {"World", "USA", "Europe", "Japan"};
    int best = static_cast<int>(order.size());
    for (const std::string &r : regions_of(tags)) {
        auto it = std::find(order.begin(), order.end(), r);
        if (it != order.end())
            best = std::min(best, static_cast<int>(it - order.begin()));
    }
    return best;
}

bool parse_hex32(const std::string &s, uint32_t &out)
{
    if (s.empty() || s.size() > 8)
        return false;
    uint32_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    out = v;
    return true;
}

bool parse_key(const std::string &s, uint32_t &crc1, uint32_t &crc2)
{
    size_t space = s.find(' ');
    return space != std::string::npos && parse_hex32(s.substr(0, space), crc1)
           && parse_hex32(s.substr(space + 1), crc2);
}

struct SaveType {
    int eepType = 0;
    int ramSize = 0;
    bool operator<(const SaveType &o) const { return std::tie(eepType, ramSize) < std::tie(o.eepType, o.ramSize); }
};

// The catalogue's SaveType words. No source tells the 96 KiB SRAM cartridges
// apart, so every SRAM cartridge is listed with one 32 KiB bank.
bool parse_save_type(const std::string &s, SaveType &out)
{
    static const std::map<std::string, SaveType> types = {
        {"None", {0, 0}},       {"Eeprom 4KB", {1, 512}}, {"Eeprom 16KB", {1, 2048}},
        {"SRAM", {0, 32768}},   {"Flash RAM", {2, 131072}},
    };
    auto it = types.find(s);
    if (it == types.end())
        return false;
    out = it->second;
    return true;
}

// An INI entry with its RefMD5 chain folded in: an entry that names another
// takes every field it does not state itself from it.
std::map<std::string, std::string> ini_entry(const IniFile &ini, const std::string &md5)
{
    std::map<std::string, std::string> fields;
    std::string next = md5;
    std::set<std::string> seen;
    while (!next.empty() && seen.insert(next).second) {
        auto it = ini.find(next);
        if (it == ini.end())
            break;
        for (const auto &kv : it->second)
            fields.insert(kv); // keeps the nearer entry's value
        auto ref = it->second.find("RefMD5");
        next.clear();
        if (ref != it->second.end())
            for (char c : ref->second)
                next += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return fields;
}

// name -> values, in file order, from a DAT whose entries name a No-Intro
// image by `comment`.
using NameIndex = std::map<std::string, std::vector<std::string>>;

NameIndex name_index(const std::vector<DatNode> &nodes, const std::string &field)
{
    NameIndex index;
    for (const DatNode &n : nodes) {
        if (n.key != "game" || !n.isBlock)
            continue;
        const std::string &name = n.get("comment");
        const std::string &value = n.get(field);
        if (!name.empty() && !value.empty())
            index[name].push_back(value);
    }
    return index;
}

// Values for an image: by its full No-Intro name, else by its game's name.
const std::vector<std::string> *name_lookup(const NameIndex &index, const Image &img)
{
    auto it = index.find(img.name);
    if (it == index.end())
        it = index.find(img.gameName);
    return it == index.end() ? nullptr : &it->second;
}

std::string earliest_year(const std::vector<std::string> *years, const std::string &fallback)
{
    std::string best;
    auto consider = [&best](const std::string &y) {
        bool digits = y.size() == 4 && std::all_of(y.begin(), y.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits && (best.empty() || y < best))
            best = y;
    };
    if (years)
        for (const std::string &y : *years)
            consider(y);
    if (best.empty())
        consider(fallback);
    return best;
}

uint32_t pack_code(const std::string &code)
{
    if (code.size() != 4)
        return 0;
    uint32_t v = 0;
    for (char c : code) {
        if (c <= ' ' || c > '~')
            return 0;
        v = (v << 8) | static_cast<unsigned char>(c);
    }
    return v;
}

// The 4-character game code: No-Intro's own, else the middle part of the full
// serial ("NUS-NGEJ-JPN" -> "NGEJ").
uint32_t game_code(const Image &img, const std::string &serial)
{
    if (uint32_t code = pack_code(img.serial))
        return code;
    size_t a = serial.find('-');
    if (a == std::string::npos)
        return 0;
    size_t b = serial.find('-', a + 1);
    return pack_code(serial.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
}

// Catalogue texts are single-line tab-separated fields; no source text may
// carry a control character into them.
std::string clean_text(std::string s, std::vector<std::string> &warnings)
{
    bool changed = false;
    for (char &c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
            changed = true;
        }
    if (changed)
        warnings.push_back("control character replaced in \"" + s + "\"");
    return s;
}

std::vector<Image> nointro_images(const std::vector<DatNode> &nodes, std::map<std::string, int> &leftOut)
{
    std::vector<Image> images;
    for (const DatNode &game : nodes) {
        if (game.key != "game" || !game.isBlock)
            continue;
        for (const DatNode &rom : game.children) {
            if (rom.key != "rom" || !rom.isBlock)
                continue;
            const std::string &file = rom.get("name");
            const std::string ext = ".z64";
            if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) {
                ++leftOut["other byte order or file kind (.v64, .bin, ...)"];
                continue;
            }
            Image img;
            img.name = file.substr(0, file.size() - ext.size());
            img.gameName = game.get("name");
            img.gameYear = game.get("releaseyear");
            img.size = static_cast<uint32_t>(std::strtoul(rom.get("size").c_str(), nullptr, 10));
            img.md5 = rom.get("md5");
            for (char &c : img.md5)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            img.serial = rom.get("serial").empty() ? game.get("serial") : rom.get("serial");
            if (!parse_hex32(rom.get("crc"), img.crc) || img.size == 0 || img.md5.empty()) {
                ++leftOut["incomplete No-Intro entry"];
                continue;
            }
            images.push_back(std::move(img));
        }
    }
    return images;
}

struct Candidate {
    CatalogueRow row;
    std::string md5;
    int tier = 0; // 0 retail, 1 later or unlicensed release
    int region = 0;
    int revision = 0;
    bool saveKnown = false;
    SaveType save;
};

uint64_t key_of(const CatalogueRow &r) { return (static_cast<uint64_t>(r.crc1) << 32) | r.crc2; }

// Decides the save type of the rows whose catalogue entry does not state one:
// what every other catalogue entry with the same header key says, else what
// every other listed image of the same game (game code without its region
// letter) says, else no save memory.
void fill_missing_save_types(std::vector<Candidate> &cands, const IniFile &ini, Catalogue &out)
{
    std::map<uint64_t, std::set<SaveType>> byKey;
    for (const auto &section : ini) {
        auto fields = ini_entry(ini, section.first);
        uint32_t c1, c2;
        SaveType st;
        if (parse_key(fields["CRC"], c1, c2) && parse_save_type(fields["SaveType"], st))
            byKey[(static_cast<uint64_t>(c1) << 32) | c2].insert(st);
    }
    std::map<uint32_t, std::set<SaveType>> byGame;
    for (const Candidate &c : cands)
        if (c.saveKnown && c.row.gameCode)
            byGame[c.row.gameCode >> 8].insert(c.save);

    for (Candidate &c : cands) {
        if (c.saveKnown) {
            ++out.saveSource["stated by the image's catalogue entry"];
            continue;
        }
        auto k = byKey.find(key_of(c.row));
        auto g = c.row.gameCode ? byGame.find(c.row.gameCode >> 8) : byGame.end();
        if (k != byKey.end() && k->second.size() == 1) {
            c.save = *k->second.begin();
            ++out.saveSource["taken from another entry with the same key"];
        } else if (g != byGame.end() && g->second.size() == 1) {
            c.save = *g->second.begin();
            ++out.saveSource["taken from another region or revision of the game"];
        } else {
            // Listing it as "no save memory" would make Info claim the
            // cartridge cannot save; the client says it does not know.
            c.save = SaveType{EEP_TYPE_UNKNOWN, 0};
            ++out.saveSource["unknown, marked unknown"];
        }
    }
}

// Row order. Rows are listed by title, retail releases before later and
// unlicensed ones. Rows that share a header key are kept together, and the
// one a cartridge with that key most likely is comes first, because the
// lookup takes the first match: a retail release before a re-release, then
// the region where most cartridges were sold (World, USA, Europe, Japan,
// then the rest), then the latest revision (later print runs). The title and
// the MD5 settle the rest, so the order never depends on the input's order.
void order_rows(std::vector<Candidate> &cands)
{
    auto preferred = [](const Candidate &a, const Candidate &b) {
        return std::make_tuple(a.tier, a.region, -a.revision, a.row.title, a.md5)
               < std::make_tuple(b.tier, b.region, -b.revision, b.row.title, b.md5);
    };
    std::map<uint64_t, std::vector<Candidate>> groups;
    for (Candidate &c : cands)
        groups[key_of(c.row)].push_back(std::move(c));
    std::vector<std::vector<Candidate>> ordered;
    for (auto &g : groups) {
        std::sort(g.second.begin(), g.second.end(), preferred);
        ordered.push_back(std::move(g.second));
    }
    // A group stands where its first row's title puts it.
    std::sort(ordered.begin(), ordered.end(), [](const std::vector<Candidate> &a, const std::vector<Candidate> &b) {
        return std::make_tuple(a[0].tier, a[0].row.title, a[0].md5) < std::make_tuple(b[0].tier, b[0].row.title, b[0].md5);
    });
    cands.clear();
    for (auto &g : ordered)
        for (Candidate &c : g)
            cands.push_back(std::move(c));
}

} // namespace

bool catalogue_build(const SourceTexts &sources, Catalogue &out, std::string *error)
{
    out = Catalogue{};
    std::string err;
    auto parse = [&err](const char *what, const std::string &text) {
        std::string e;
        std::vector<DatNode> nodes = dat_parse(text, &e);
        if (!e.empty() && err.empty())
            err = std::string(what) + ": " + e;
        return nodes;
    };
    const std::vector<DatNode> nointro = parse("No-Intro DAT", sources.nointro);
    const std::vector<DatNode> publishers = parse("publisher DAT", sources.publisher);
    const std::vector<DatNode> years = parse("release year DAT", sources.releaseYear);
    const std::vector<DatNode> serials = parse("serial DAT", sources.serial);
    if (!err.empty()) {
        if (error)
            *error = err;
        return false;
    }
    const IniFile ini = ini_parse(sources.romCatalog);
    const NameIndex publisherIndex = name_index(publishers, "publisher");
    const NameIndex yearIndex = name_index(years, "releaseyear");
    const NameIndex serialIndex = name_index(serials, "serial");
    std::map<uint32_t, std::set<std::string>> serialByCode;
    for (const auto &kv : serialIndex)
        for (const std::string &serial : kv.second)
            if (uint32_t code = game_code(Image{}, serial))
                serialByCode[code].insert(serial);

    std::vector<Candidate> cands;
    for (const Image &img : nointro_images(nointro, out.leftOut)) {
        std::string reason = exclusion_reason(img.name);
        std::map<std::string, std::string> fields;
        uint32_t crc1 = 0, crc2 = 0;
        if (reason.empty()) {
            if (!ini.count(img.md5))
                reason = "no header key: image not in the ROM catalogue";
            else if (fields = ini_entry(ini, img.md5); !parse_key(fields["CRC"], crc1, crc2))
                reason = "no header key: catalogue entry without CRC";
        }
        if (!reason.empty()) {
            ++out.leftOut[reason];
            continue;
        }
        Candidate c;
        const std::vector<std::string> tags = name_tags(img.name);
        c.md5 = img.md5;
        c.tier = is_later_release(tags) ? 1 : 0;
        c.region = region_rank(tags);
        c.revision = revision_of(tags);
        if (fields.count("SaveType")) {
            c.saveKnown = parse_save_type(fields["SaveType"], c.save);
            if (!c.saveKnown)
                out.warnings.push_back("unknown SaveType \"" + fields["SaveType"] + "\" for " + img.name);
        }
        CatalogueRow &r = c.row;
        r.romSize = img.size;
        r.crc1 = crc1;
        r.crc2 = crc2;
        r.checksum = img.crc;
        r.title = clean_text(img.name, out.warnings);
        const auto *pub = name_lookup(publisherIndex, img);
        const auto *ser = name_lookup(serialIndex, img);
        r.publisher = pub ? clean_text(pub->front(), out.warnings) : std::string();
        r.serial = ser ? clean_text(ser->front(), out.warnings) : std::string();
        // The serial file joins by name, and some names lead to another
        // release's label: a serial whose middle part is not the header's
        // game code belongs to another cartridge.
        const uint32_t headerCode = pack_code(img.serial);
        if (headerCode && !r.serial.empty() && game_code(Image{}, r.serial) != headerCode) {
            out.droppedSerials.push_back(r.serial + " for " + img.name);
            r.serial.clear();
        }
        r.year = earliest_year(name_lookup(yearIndex, img), img.gameYear);
        r.gameCode = game_code(img, r.serial);
        if (r.serial.empty() && r.gameCode && c.tier == 0) {
            // The serial file names many images by older names; the serial
            // holds the game code, so a code that only one serial carries
            // gives it (revisions keep the label's serial; re-releases have
            // labels of their own).
            auto it = serialByCode.find(r.gameCode);
            if (it != serialByCode.end() && it->second.size() == 1)
                r.serial = clean_text(*it->second.begin(), out.warnings);
        }
        cands.push_back(std::move(c));
    }

    fill_missing_save_types(cands, ini, out);
    order_rows(cands);
    for (Candidate &c : cands) {
        c.row.eepType = c.save.eepType;
        c.row.ramSize = c.save.ramSize;
        out.rows.push_back(std::move(c.row));
    }
    return true;
}

namespace {

std::string hex32(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

std::string grouped(uint64_t v)
{
    std::string s = std::to_string(v);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3)
        s.insert(static_cast<size_t>(i), ",");
    return s;
}

std::string rom_size_text(uint32_t bytes)
{
    std::string s = grouped(bytes);
    if (bytes % (1024 * 1024 / 8) == 0)
        s += " (" + std::to_string(bytes / (1024 * 1024 / 8)) + " Mbit)";
    return s;
}

std::string save_text(int eepType, int ramSize)
{
    if (eepType == EEP_TYPE_UNKNOWN)
        return "unknown";
    if (ramSize == 0)
        return "no save memory";
    if (eepType == 1)
        return std::to_string(ramSize * 8 / 1024) + " Kbit EEPROM";
    return eepType == 2 ? "FlashRAM" : "SRAM";
}

} // namespace

std::string catalogue_format_tsv(const std::vector<CatalogueRow> &rows)
{
    std::ostringstream os;
    os << "# romSize\tcrc1\tcrc2\tchecksum\tgameCode\ttitle\teepType\tramSize\tflashChip\tyear\tpublisher"
          "\taltName\tserial\n";
    for (const CatalogueRow &r : rows)
        os << r.romSize << '\t' << hex32(r.crc1) << '\t' << hex32(r.crc2) << '\t' << hex32(r.checksum) << '\t'
           << hex32(r.gameCode) << '\t' << r.title << '\t' << r.eepType << '\t' << r.ramSize << '\t'
           << r.flashChip << '\t' << r.year << '\t' << r.publisher << '\t' << r.altName << '\t' << r.serial
           << '\n';
    return os.str();
}

std::string catalogue_summary(const Catalogue &cat)
{
    std::ostringstream os;
    const auto &rows = cat.rows;
    os << "Rows: " << rows.size() << "\n";

    os << "Images left out:\n";
    for (const auto &kv : cat.leftOut)
        os << "  " << kv.first << ": " << kv.second << "\n";

    std::map<uint32_t, int> sizes;
    std::map<std::pair<int, int>, int> saves;
    std::map<std::string, int> yearCounts;
    int noPublisher = 0, noSerial = 0, noCode = 0;
    for (const CatalogueRow &r : rows) {
        ++sizes[r.romSize];
        ++saves[{r.eepType, r.ramSize}];
        ++yearCounts[r.year.empty() ? "(empty)" : r.year];
        noPublisher += r.publisher.empty();
        noSerial += r.serial.empty();
        noCode += r.gameCode == 0;
    }
    os << "Rows per ROM size (bytes):\n";
    for (const auto &kv : sizes)
        os << "  " << rom_size_text(kv.first) << ": " << kv.second << "\n";
    os << "Rows per save type (eepType, ramSize in bytes):\n";
    for (const auto &kv : saves)
        os << "  " << kv.first.first << ", " << grouped(static_cast<uint64_t>(kv.first.second)) << " ("
           << save_text(kv.first.first, kv.first.second) << "): " << kv.second << "\n";
    os << "Save type decided by:\n";
    for (const auto &kv : cat.saveSource)
        os << "  " << kv.first << ": " << kv.second << "\n";
    os << "Serials dropped, game code differs from the header's: " << cat.droppedSerials.size() << "\n";
    for (const std::string &d : cat.droppedSerials)
        os << "  " << d << "\n";
    os << "Rows per year:\n";
    for (const auto &kv : yearCounts)
        os << "  " << kv.first << ": " << kv.second << "\n";
    os << "Rows without publisher: " << noPublisher << ", without serial: " << noSerial
       << ", without game code: " << noCode << "\n";

    std::map<uint64_t, std::vector<const CatalogueRow *>> byKey;
    for (const CatalogueRow &r : rows)
        byKey[key_of(r)].push_back(&r);
    int shared = 0, sharedRows = 0;
    std::vector<std::string> hidden;
    for (const auto &kv : byKey) {
        if (kv.second.size() < 2)
            continue;
        ++shared;
        sharedRows += static_cast<int>(kv.second.size());
        const CatalogueRow *first = kv.second.front();
        for (size_t i = 1; i < kv.second.size(); ++i) {
            const CatalogueRow *r = kv.second[i];
            std::string line = "  " + hex32(r->crc1) + " " + hex32(r->crc2) + ": " + r->title + " (behind "
                               + first->title + ")";
            if (r->romSize != first->romSize || r->eepType != first->eepType || r->ramSize != first->ramSize)
                line += " [ROM size or save type differs]";
            hidden.push_back(line);
        }
    }
    os << "Distinct keys: " << byKey.size() << "\n";
    os << "Keys shared by several rows: " << shared << ", in " << sharedRows << " rows\n";
    os << "Rows that can never be found: " << hidden.size() << "\n";
    for (const std::string &h : hidden)
        os << h << "\n";
    for (const std::string &w : cat.warnings)
        os << "Warning: " << w << "\n";
    return os.str();
}

} // namespace gamedb
