// Build step: writes the README's controls table from the game's table of controls (game::KeyList),
// the one the window's bindings and the settings panel's key list come from.
#include "game/menu/KeyList.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s README.md\n", argv[0]);
        return 2;
    }
    std::string text;
    {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    // The table is the run of lines starting with '|' after the "## Controls" heading.
    size_t heading = text.find("\n## Controls\n");
    size_t begin = heading == std::string::npos ? heading : text.find("\n|", heading);
    if (begin == std::string::npos) {
        std::fprintf(stderr, "%s has no table under \"## Controls\"\n", argv[1]);
        return 1;
    }
    ++begin;
    size_t end = begin;
    while (end < text.size() && text[end] == '|') {
        size_t eol = text.find('\n', end);
        end = eol == std::string::npos ? text.size() : eol + 1;
    }
    text.replace(begin, end - begin, game::KeyList::markdownTable());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
