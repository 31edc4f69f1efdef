#include "game/menu/Language.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Translation.hpp"
#include "engine/prefs/Prefs.hpp"

#include <cstdlib>
#include <sstream>

namespace game {
namespace {
bool isShipped(const std::string& code) {
    for (const auto& l : Language::shipped())
        if (code == l.code) return true;
    return false;
}

// "de_AT.UTF-8" and "de" name German; "C" and "POSIX" name no language.
std::string codeOf(const std::string& locale) { return locale.substr(0, locale.find_first_of("_.@")); }
} // namespace

const std::array<Language::Shipped, Language::kShipped>& Language::shipped() {
    static const std::array<Shipped, kShipped> list{{{"en", "English"}, {"de", "Deutsch"}, {"es", "Espa\u00f1ol"}}};
    return list;
}

std::string Language::cataloguePath(const std::string& code) { return engine::Application::assetsDir() + "/locale/" + code + ".po"; }

std::string Language::fromEnvironment() {
    if (const char* list = std::getenv("LANGUAGE")) {
        std::stringstream entries(list);
        for (std::string entry; std::getline(entries, entry, ':');)
            if (isShipped(codeOf(entry))) return codeOf(entry);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        // The first one set decides, as it does for the C library.
        return isShipped(codeOf(v)) ? codeOf(v) : "en";
    }
    return "en";
}

std::string Language::chosen() {
    std::string saved = engine::Prefs::getString(kPrefsKey);
    return isShipped(saved) ? saved : "";
}

void Language::choose(const std::string& code) {
    if (!isShipped(code)) return;
    engine::Prefs::setString(kPrefsKey, code);
    apply();
}

void Language::apply() {
    std::string saved = engine::Prefs::getString(kPrefsKey);
    if (!saved.empty() && !isShipped(saved)) engine::logWarning("settings: saved " + std::string(kPrefsKey) + " '" + saved + "' is not a shipped language; left out");
    std::string code = isShipped(saved) ? saved : fromEnvironment();
    engine::Translation::Catalogue catalogue;
    if (code != "en") {
        std::string error;
        if (!engine::Translation::read(cataloguePath(code), catalogue, error)) {
            engine::logWarning("language: " + error + "; the texts stay in English");
            code = "en";
            catalogue.clear();
        }
    }
    engine::Translation::use(code, std::move(catalogue));
    engine::Log::info("language: " + code);
}

} // namespace game
