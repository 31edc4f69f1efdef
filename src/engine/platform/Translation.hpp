#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The texts the player reads, in the language chosen: a gettext catalogue (a .po file) maps each
// English text as the code writes it to its translation. The window draws every label through it;
// without a catalogue (headless runs, tests, English) a text is drawn as written. One for the program:
// the player reads one language at a time.
class Translation {
public:
    using Catalogue = std::map<std::string, std::string, std::less<>>;

    // Reads a .po file: each msgid with a non-empty msgstr (fuzzy entries left out). Returns false,
    // with `error` saying where, when the file cannot be read or is not a catalogue.
    static bool read(const std::string& path, Catalogue& out, std::string& error);
    // Draws texts in `language` from `catalogue` from now on ("en" and an empty catalogue for English).
    static void use(std::string language, Catalogue catalogue);
    static const std::string& language();
    // The text in the language in use, or `text` itself when the catalogue has none.
    static std::string of(const std::string& text);
    // `pattern` in the language in use with {1}, {2} ... replaced by `args` (in the order the
    // translation puts them), for a sentence made around names: "{1} already does: {2}".
    static std::string format(const std::string& pattern, const std::vector<std::string>& args);
    // `text` in `catalogue`: its own entry, or else the entry of its pattern, each run of digits
    // written {n} ("WAVE {n}/{n}" for "WAVE 2/5"), with the numbers put back in order.
    static std::optional<std::string> lookup(const Catalogue& catalogue, const std::string& text);
};

} // namespace engine
