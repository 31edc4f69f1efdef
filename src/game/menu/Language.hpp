#pragma once
#include <array>
#include <string>

namespace game {

// The language the game's texts are drawn in: English as the code writes them, or one of the
// shipped translations (assets/locale/<code>.po). The player's choice in the settings panel is saved
// (key "Language"); without one the locale decides (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), and
// English where it names none of the shipped ones. Only a window draws translated: headless runs and
// tests read the English texts.
class Language {
public:
    static constexpr const char* kPrefsKey = "Language";
    struct Shipped {
        const char* code;
        const char* name;  // in its own language, as the settings panel shows it
    };
    static constexpr size_t kShipped = 3;
    static const std::array<Shipped, kShipped>& shipped();
    static std::string cataloguePath(const std::string& code);

    // The shipped language the environment names first, or "en".
    static std::string fromEnvironment();
    // The saved choice, or "" while the locale decides.
    static std::string chosen();
    static void choose(const std::string& code);
    // Loads the catalogue of the chosen language (or the locale's) and draws with it from now on.
    static void apply();
};

} // namespace game
