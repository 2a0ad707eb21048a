#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gamedb {

// The save type code of a row whose save memory no source states.
constexpr int EEP_TYPE_UNKNOWN = 3;

// One catalogue row, the 13 columns the client's game table holds.
struct CatalogueRow {
    uint32_t romSize = 0;
    uint32_t crc1 = 0;     // header bytes 16-19, big-endian
    uint32_t crc2 = 0;     // header bytes 20-23, big-endian
    uint32_t checksum = 0; // CRC32 of the whole big-endian image
    uint32_t gameCode = 0; // 4 characters, the first in the top byte; 0 if unknown
    std::string title;
    int eepType = 0;
    int ramSize = 0;
    std::string flashChip;
    std::string year;
    std::string publisher;
    std::string altName;
    std::string serial;
};

// The texts of the public source files.
struct SourceTexts {
    std::string nointro;     // No-Intro DAT (clrmamepro)
    std::string romCatalog;  // emulator ROM catalogue INI, sections named by MD5
    std::string publisher;   // name-keyed DATs: `comment` is the No-Intro name
    std::string releaseYear;
    std::string serial;
};

struct Catalogue {
    std::vector<CatalogueRow> rows;
    std::map<std::string, int> leftOut;    // reason -> images
    std::map<std::string, int> saveSource; // how each row's save type was decided
    std::vector<std::string> droppedSerials; // "serial for image name"
    std::vector<std::string> warnings;
};

// Joins the sources into catalogue rows in lookup order. Fails (false, with
// `error`) only when a source cannot be parsed at all.
bool catalogue_build(const SourceTexts &sources, Catalogue &out, std::string *error);

// The committed text form: a comment line, then one tab-separated line per row.
std::string catalogue_format_tsv(const std::vector<CatalogueRow> &rows);

// Figures over the rows: ROM sizes, save types, years, keys.
std::string catalogue_summary(const Catalogue &catalogue);

} // namespace gamedb
