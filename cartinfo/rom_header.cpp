/*
 * Extracts the naming fields from the first 64 bytes of a big-endian N64 image. rom_header_parse()
 * checks the size once, then reads at fixed offsets, sending the title through title_decode() and
 * keeping the game code only if all its characters are plausible. The byte order is not checked
 * here, so a swapped image must be converted first.
 */
#include "rom_header.h"

namespace {

constexpr size_t TITLE_OFFSET = 0x20;
constexpr int TITLE_LENGTH = 20;
constexpr size_t GAME_CODE_OFFSET = 0x3B; // category, two-letter id, region
constexpr int GAME_CODE_LENGTH = 4;
constexpr size_t REGION_OFFSET = 0x3E;
constexpr size_t REVISION_OFFSET = 0x3F;

bool code_character(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Japanese cartridges write their title in JIS X 0201: ASCII and half-width
// katakana (0xA1-0xDF). Other bytes are shown as '?'; control bytes and NULs
// inside the field as blanks.
QString title_decode(const uint8_t *field)
{
    int length = TITLE_LENGTH;
    // A field of nothing but blanks and NULs brings length to 0 and gives an empty title.
    while (length > 0 && (field[length - 1] == ' ' || field[length - 1] == 0))
        --length;
    QString title;
    for (int i = 0; i < length; ++i) {
        // Unicode keeps the order of the JIS katakana, so one offset serves the whole range: 0xB1
        // becomes 0xFF61 + 0x10 = 0xFF71.
        const uint8_t b = field[i];
        if (b >= 0x20 && b < 0x7F)
            title += QLatin1Char(char(b));
        else if (b >= 0xA1 && b <= 0xDF)
            title += QChar(0xFF61 + (b - 0xA1));
        else if (b < 0x20 || b == 0x7F)
            title += QLatin1Char(' ');
        else
            title += QLatin1Char('?');
    }
    // Removes leading blanks too, and trailing ones made from control bytes, which the length loop
    // did not count as padding.
    return title.trimmed();
}

} // namespace

RomHeader rom_header_parse(const uint8_t *image, size_t size)
{
    RomHeader header;
    if (size < ROM_HEADER_SIZE)
        return header;
    header.title = title_decode(image + TITLE_OFFSET);
    bool coded = true;
    // All or nothing: "NSM" followed by a NUL leaves gameCode empty instead of giving three
    // letters.
    for (int i = 0; i < GAME_CODE_LENGTH; ++i)
        coded = coded && code_character(image[GAME_CODE_OFFSET + i]);
    if (coded)
        header.gameCode = QString::fromLatin1(reinterpret_cast<const char *>(image + GAME_CODE_OFFSET), GAME_CODE_LENGTH);
    // Set even when the game code was refused, so both may hold arbitrary bytes beside an empty
    // gameCode.
    header.regionCode = image[REGION_OFFSET];
    header.revision = image[REVISION_OFFSET];
    return header;
}

QString rom_header_region_name(uint8_t regionCode)
{
    switch (regionCode) {
    case 'A': return QStringLiteral("Asia");
    case 'B': return QStringLiteral("Brazil");
    case 'C': return QStringLiteral("China");
    case 'D': return QStringLiteral("Germany");
    case 'E': return QStringLiteral("USA");
    case 'F': return QStringLiteral("France");
    case 'G': return QStringLiteral("Gateway 64 (NTSC)");
    case 'H': return QStringLiteral("Netherlands");
    case 'I': return QStringLiteral("Italy");
    case 'J': return QStringLiteral("Japan");
    case 'K': return QStringLiteral("Korea");
    case 'L': return QStringLiteral("Gateway 64 (PAL)");
    case 'N': return QStringLiteral("Canada");
    case 'P': case 'X': case 'Y': case 'Z': return QStringLiteral("Europe");
    case 'S': return QStringLiteral("Spain");
    case 'U': return QStringLiteral("Australia");
    case 'W': return QStringLiteral("Scandinavia");
    // Padded to two digits: 0x05 gives "unknown (0x05)".
    default: return QStringLiteral("unknown (0x%1)").arg(QString::number(regionCode, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    }
}
