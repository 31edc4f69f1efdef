// Build step: writes brakestorm(6) from the game's own option list.
#include "app/ManPage.hpp"
#include "engine/platform/Version.hpp"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTFILE\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << app::ManPage::render(app::Options::entries(), engine::kGameVersion, engine::kReleaseDate);
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
