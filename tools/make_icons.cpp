// Build step: writes the game's icon as OUTDIR/NxN/brakestorm.png for each size given.
#include "game/presentation/AppIcon.hpp"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

// Paints and writes one size at a time, so a bad size or failed write ends the run but leaves
// earlier icons on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        // Text that is not a number becomes 0 in atoi, so this range check rejects it too.
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "icon size %s: expected 16 to 1024 pixels\n", argv[i]);
            return 2;
        }
        auto dir = std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size));
        std::filesystem::create_directories(dir);
        auto file = (dir / "brakestorm.png").string();
        auto pic = game::AppIcon::paint(size);
        // Rows are packed at four bytes per pixel: a 16 pixel wide picture has a 64 byte stride.
        if (!stbi_write_png(file.c_str(), pic.width, pic.height, 4, pic.rgba.data(), pic.width * 4)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
