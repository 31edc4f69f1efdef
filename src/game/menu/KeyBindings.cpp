#include "game/menu/KeyBindings.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Translation.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/menu/KeyList.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace game {
namespace {
using Keys = KeyList::Keys;
Keys defaults() { return KeyList::defaultKeys(); }

Keys& current() {
    static Keys k = defaults();
    return k;
}
engine::ResetHook resetHook([] { current() = defaults(); });

bool sameKey(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The control that already reads `name` other than in place `slot` of `control`, kept-off keys
// (the keypad's Enter) included; -1 when none does.
int userOf(const Keys& keys, const std::string& name, size_t control, size_t slot) {
    const auto& table = KeyList::controls();
    for (size_t c = 0; c < table.size(); ++c) {
        for (size_t s = 0; s < keys[c].size(); ++s)
            if (sameKey(keys[c][s], name) && !(c == control && s == slot)) return int(c);
        for (const auto& b : table[c].bindings)
            if (b.source == engine::InputBinding::Source::Keyboard && !KeyList::changeable(b) && sameKey(b.name, name)) return int(c);
    }
    return -1;
}

void save() {
    const Keys def = defaults();
    nlohmann::json saved = nlohmann::json::object();
    for (size_t c = 0; c < def.size(); ++c)
        if (current()[c] != def[c]) saved[KeyList::controls()[c].id] = current()[c];
    if (saved.empty()) engine::Prefs::deleteKey(KeyBindings::kPrefsKey);
    else engine::Prefs::setString(KeyBindings::kPrefsKey, saved.dump());
}

// The saved keys over the table's, or why they cannot be read.
std::string readSaved(const std::string& text, Keys& out) {
    nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    if (!saved.is_object()) return "is not a JSON object";
    out = defaults();
    const auto& table = KeyList::controls();
    for (const auto& [id, keys] : saved.items()) {
        auto it = std::find_if(table.begin(), table.end(), [&](const KeyList::Control& c) { return c.id == id; });
        if (it == table.end()) return "names no control '" + id + "'";
        auto& slots = out[size_t(it - table.begin())];
        if (!keys.is_array() || (keys.size() != slots.size() && keys.size() != it->keysSavedAlone))
            return "has the wrong number of keys for '" + id + "'";
        for (size_t s = 0; s < keys.size(); ++s) {
            if (!keys[s].is_string() || keys[s].get<std::string>().empty() || keys[s].get<std::string>().size() > 32)
                return "has a key for '" + id + "' that is not a key name";
            slots[s] = keys[s].get<std::string>();
        }
    }
    for (size_t c = 0; c < out.size(); ++c)
        for (size_t s = 0; s < out[c].size(); ++s)
            if (userOf(out, out[c][s], c, s) >= 0) return "puts " + out[c][s] + " on two controls";
    return "";
}
} // namespace

std::vector<std::string> KeyBindings::keys(size_t control) { return control < current().size() ? current()[control] : std::vector<std::string>{}; }

std::string KeyBindings::rebind(size_t control, size_t slot, const std::string& keyName) {
    if (control >= current().size() || slot >= current()[control].size() || keyName.empty()) return "";
    if (int other = userOf(current(), keyName, control, slot); other >= 0)
        return engine::Translation::format("{1} already does: {2}",
                                           {engine::Translation::of(KeyList::shownName(keyName).empty() ? keyName : KeyList::shownName(keyName)),
                                            engine::Translation::of(KeyList::controls()[size_t(other)].action)});
    current()[control][slot] = keyName;
    save();
    install();
    engine::Log::info("settings: " + KeyList::controls()[control].id + " on " + keyName);
    return "";
}

void KeyBindings::resetToDefaults() {
    current() = defaults();
    save();
    install();
    engine::Log::info("settings: keys back to the defaults");
}

bool KeyBindings::changed() { return current() != defaults(); }

void KeyBindings::applySaved() {
    current() = defaults();
    if (engine::Prefs::hasKey(kPrefsKey)) {
        Keys saved;
        if (std::string why = readSaved(engine::Prefs::getString(kPrefsKey), saved); why.empty()) current() = saved;
        else engine::logWarning(std::string("settings: saved ") + kPrefsKey + " " + why + "; the default keys are used");
    }
    install();
}

std::vector<engine::InputBinding> KeyBindings::bindings() { return KeyList::bindings(current()); }

void KeyBindings::install() { engine::InputBindings::set(bindings()); }

} // namespace game
