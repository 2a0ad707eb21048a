// n64-gamedb-gen: builds the client's game catalogue (cartinfo/gamedb.tsv)
// from public catalogue data and prints figures about it.

#include "catalogue.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool read_file(const std::string &path, std::string &text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream os;
    os << in.rdbuf();
    text = os.str();
    return true;
}

int usage()
{
    std::cerr << "usage: n64-gamedb-gen --nointro FILE --rom-catalog FILE --publisher FILE\n"
                 "                      --releaseyear FILE --serial FILE --output FILE\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    gamedb::SourceTexts sources;
    // Slot k here and paths[k] belong together, and both loops below count to 5, so a new input
    // means changing all of them.
    const std::pair<const char *, std::string *> inputs[] = {
        {"--nointro", &sources.nointro},         {"--rom-catalog", &sources.romCatalog},
        {"--publisher", &sources.publisher},     {"--releaseyear", &sources.releaseYear},
        {"--serial", &sources.serial},
    };
    std::string paths[5];
    std::string output;
    // The bound keeps argv[i + 1] inside the array; a repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        bool known = false;
        for (size_t k = 0; k < 5; ++k)
            if (std::strcmp(argv[i], inputs[k].first) == 0) {
                paths[k] = argv[i + 1];
                known = true;
            }
        if (std::strcmp(argv[i], "--output") == 0) {
            output = argv[i + 1];
            known = true;
        }
        if (!known)
            return usage();
    }
    // argc includes the program name, so complete pairs make it odd: six options with values give
    // 13. An even count means a last option without its value, which the loop did not reach.
    if (argc % 2 == 0 || output.empty())
        return usage();
    for (size_t k = 0; k < 5; ++k) {
        if (paths[k].empty())
            return usage();
        if (!read_file(paths[k], *inputs[k].second)) {
            std::cerr << "Could not read " << paths[k] << "\n";
            return 1;
        }
    }

    gamedb::Catalogue catalogue;
    std::string error;
    if (!gamedb::catalogue_build(sources, catalogue, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    // Opening truncates, so it waits until the build has succeeded; a malformed source leaves the
    // earlier output as it was.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << gamedb::catalogue_format_tsv(catalogue.rows);
    // Closing flushes the buffer, so the test below also sees a write that fails only then.
    out.close();
    if (!out) {
        std::cerr << "Could not write " << output << "\n";
        return 1;
    }
    std::cout << gamedb::catalogue_summary(catalogue);
    return 0;
}
