/*
 * Builds the settings of the services layer from a JSON file and copies them on to the components.
 * The setting tables are expanded here twice, once to load the fields and once to assign them to
 * their owners. An absent or mistyped entry keeps its built-in value and does not spoil the rest.
 * shared() loads on first use and keeps the result until the reset hook drops it.
 */
#include "game/services/ServicesSettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/JsonFile.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSOpenAds.hpp"
#include "game/services/CSOrchardPlayReviewManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/SettingRange.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <type_traits>

namespace game {
namespace {
std::optional<ServicesSettings> sharedSettings;
engine::ResetHook resetHook([] { sharedSettings.reset(); });
// --config, handed down by the program (kept through a reset, as the command line is); empty for the
// shipped settings.
std::string chosenPath;

// Numbers are read as doubles and clamped, so that no value of the file can wrap.
template <class T> void readNumber(const nlohmann::json& j, const char* key, T& out, const SettingRange& range, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) {
        engine::logError(std::string("services settings: '") + key + "' in " + path + " is not a number; keeping its built-in value");
        return;
    }
    // Clamped while still a double: converting a value such as 1e12 straight to int would be
    // undefined behaviour.
    out = static_cast<T>(range.clamp(key, it->get<double>()));
}

template <class T> void read(const nlohmann::json& j, const char* key, T& out, const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        // get throws on a type mismatch before out is assigned, so the built-in value survives.
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::logError(std::string("services settings: '") + key + "' in " + path + " has the wrong type; keeping " +
                         "its built-in value");
    }
}

// A scene name that names no scene would keep the splash waiting for ever: the built-in one is used.
void checkSceneName(std::string& name, const char* key, const std::string& builtIn, const std::string& path) {
    // If the built-in scene is missing as well, the name is left as it is, since replacing it
    // would gain nothing.
    if (engine::SceneManager::hasScene(name) || !engine::SceneManager::hasScene(builtIn)) return;
    engine::logError(std::string("services settings: '") + key + "' in " + path + " names no scene ('" + name +
                     "'); using '" + builtIn + "'");
    name = builtIn;
}
} // namespace

std::string ServicesSettings::defaultPath() {
    return chosenPath.empty() ? engine::Application::assetsDir() + "/config/services.json" : chosenPath;
}

// Call it before the first shared(): settings already loaded are not read again when the path
// changes.
void ServicesSettings::setChosenPath(std::string path) { chosenPath = std::move(path); }

const ServicesSettings& ServicesSettings::shared() {
    if (!sharedSettings) sharedSettings = load(defaultPath());
    return *sharedSettings;
}

ServicesSettings ServicesSettings::load(const std::string& path) {
    ServicesSettings s;
    std::string error;
    auto parsed = engine::JsonFile::read(path, error);
    if (!parsed || !parsed->is_object()) {
        // A failed read reports through error itself; a file that parsed to something else, such
        // as an array, needs its own text.
        if (parsed) error = path + " is not a JSON object";
        engine::logError("services settings: " + error + "; using the built-in settings");
        return s;
    }
    const auto& j = *parsed;
// #name turns the field's name into its JSON key, so key, member and SettingRange share one name,
// and renaming a table entry also changes what the file must contain.
#define BS_SWITCH(name, builtIn, Component) read(j, #name, s.name, path);
#define BS_NUMBER(type, name, builtIn, Component) readNumber(j, #name, s.name, SettingRange::name, path);
#define BS_TEXT(name, builtIn, Component) read(j, #name, s.name, path);
    BS_SERVICES_SWITCHES(BS_SWITCH)
    BS_SERVICES_NUMBERS(BS_NUMBER)
    BS_SERVICES_TEXTS(BS_TEXT)
#undef BS_SWITCH
#undef BS_NUMBER
#undef BS_TEXT
    checkSceneName(s.SplashSceneName, "SplashSceneName", ServicesSettings{}.SplashSceneName, path);
    checkSceneName(s.MainMenuSceneName, "MainMenuSceneName", ServicesSettings{}.MainMenuSceneName, path);
    if (auto it = j.find("unitIds"); it != j.end() && it->is_object()) {
#define BS_UNIT_ID(name) read(*it, #name, s.name, path);
        BS_SERVICES_UNIT_IDS(BS_UNIT_ID)
#undef BS_UNIT_ID
    }
    // Here key and field names differ, so these entries are read by hand instead of from a table.
    if (auto it = j.find("addresses"); it != j.end() && it->is_object()) {
        const auto& a = *it;
        read(a, "remoteSettings", s.remoteSettingsAddress, path);
        read(a, "storeAppDetails", s.storeAppDetailsPrefix, path);
        read(a, "developerPage", s.developerPage, path);
        read(a, "privacyPolicy", s.privacyPolicy, path);
        read(a, "terms", s.terms, path);
        read(a, "crossPromotion", s.crossPromotionFile, path);
    }
    // The cross-promotion data ships as a file of its own; the remote settings may replace it.
    if (s.SDK_CP_Data.empty() && !s.crossPromotionFile.empty()) {
        std::string file = s.crossPromotionFile;
        if (!std::filesystem::path(file).is_absolute()) file = engine::Application::assetsDir() + "/" + file;
        // Stored as text again, the form in which fetchCPData hands it to its parser.
        if (auto cp = engine::JsonFile::read(file, error)) s.SDK_CP_Data = cp->dump();
        else engine::logError("services settings: cross-promotion data: " + error);
    }
    return s;
}

std::string ServicesSettings::resolvedRemoteAddress() const {
    const auto& a = remoteSettingsAddress;
    // An empty address, a URL or an absolute path passes unchanged; "config/remote.json" becomes
    // the assets folder, a slash and that path.
    if (a.empty() || a.find("://") != std::string::npos || std::filesystem::path(a).is_absolute()) return a;
    return engine::Application::assetsDir() + "/" + a;
}

// Assigns the table rows whose owner is Component. In a template, if constexpr leaves the other
// rows uninstantiated, so a target need not have members that belong to another component.
template <class Component> void ServicesSettings::applyTable(Component& target) const {
#define BS_SWITCH(name, builtIn, Owner) \
    if constexpr (std::is_same_v<Component, Owner>) target.name = name;
#define BS_NUMBER(type, name, builtIn, Owner) \
    if constexpr (std::is_same_v<Component, Owner>) target.name = name;
#define BS_UNIT_ID(name) \
    if constexpr (std::is_same_v<Component, CSUtility>) target.name = name;
    BS_SERVICES_SWITCHES(BS_SWITCH)
    BS_SERVICES_NUMBERS(BS_NUMBER)
    BS_SERVICES_TEXTS(BS_SWITCH)
    BS_SERVICES_UNIT_IDS(BS_UNIT_ID)
#undef BS_SWITCH
#undef BS_NUMBER
#undef BS_UNIT_ID
}

void ServicesSettings::applyTo(CSUtility& cs) const {
    applyTable(cs);
    // These two are outside the tables, so applyTable does not set them.
    cs.RemoteSettingsAddress = resolvedRemoteAddress();
    cs.PrivacyPolicyLink = privacyPolicy;
}

void ServicesSettings::applyTo(CSBanners& banners) const { applyTable(banners); }
void ServicesSettings::applyTo(CSOpenAds& openAds) const { applyTable(openAds); }
void ServicesSettings::applyTo(CSOrchardPlayReviewManager& review) const { applyTable(review); }

} // namespace game
