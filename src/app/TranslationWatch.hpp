#pragma once
#include "engine/platform/Translation.hpp"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Every text the player reads while the game runs, against the shipped translations: look() reads the
// labels shown now (in the scene and kept across loads), and a text with a letter in it that a shipped
// catalogue has no entry for is reported at the end; a sentence made around names counts as translated
// when it reads as one of the catalogue's patterns with a text of the catalogue or one word (a key)
// for each name. The scripted runs look after every frame, so a
// text set while playing (a dialog's detail, a notice, a bonus) is checked where the player meets it.
class TranslationWatch {
public:
    // Reads every shipped catalogue but English's; false, with `error` naming the file, when one
    // cannot be read.
    bool open(std::string& error);
    // The labels shown now, or with `hiddenToo` every label built.
    void look(bool hiddenToo = false);
    // A text as a label would show it (numbers and signs alone read the same in every language).
    void add(const std::string& text);
    size_t seen() const { return seen_.size(); }
    // For each catalogue with a gap, its path and an empty entry of each text it lacks; "" when none.
    std::string untranslated() const;

private:
    struct Shipped {
        std::string path;
        engine::Translation::Catalogue catalogue;
        // The sentences made around names (Translation::format's {1}, {2}): the literal runs between
        // the names, each name any text. Matched by hand: GCC 12 warns inside std::regex at -O1 with
        // the sanitizers, which the warning-free build cannot take.
        std::vector<std::vector<std::string>> sentences;
        bool has(const std::string& text) const;
    };
    std::vector<Shipped> catalogues_;
    std::set<std::string, std::less<>> seen_;
};

} // namespace app
