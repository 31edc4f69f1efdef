/*
 * Reads the JSON profile that steers how the test network behaves. load parses the file and
 * fromJson picks out the general, consent, review and analytics values. The entries for formats
 * and units stay as raw JSON, and forUnit turns them into a FormatProfile on each call. Missing
 * keys and values of the wrong type leave the defaults in place, so a profile needs to name only
 * what it changes.
 */
#include "sdk/ads/AdsProfile.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/JsonFile.hpp"


namespace sdk::ads {
namespace {
// --ads-profile, handed down by the program; empty for the shipped profile.
std::string chosenPath;


// A number is taken as the chance of a fill and clamped, so 1.7 counts as 1.0.
void applyFill(FormatProfile& p, const nlohmann::json& v) {
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s == "always") p.fill = FormatProfile::Fill::Always;
        else if (s == "never") p.fill = FormatProfile::Fill::Never;
        else if (s == "empty") p.fill = FormatProfile::Fill::Empty;
        else engine::logError("ads profile: unknown fill '" + s + "', using always");
    } else if (v.is_number()) {
        p.fill = FormatProfile::Fill::Chance;
        p.chance = std::clamp(v.get<double>(), 0.0, 1.0);
    }
}

// Sets `out` only if the key exists and converts; otherwise the value already there stays. That
// lets forUnit apply several layers to one profile.
template <class T> void read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::logError(std::string("ads profile: '") + key + "' has the wrong type; keeping its default");
    }
}

void apply(FormatProfile& p, const nlohmann::json& j) {
    if (!j.is_object()) return;
    if (auto it = j.find("fill"); it != j.end()) applyFill(p, *it);
    read(j, "latency", p.latency);
    read(j, "showSeconds", p.showSeconds);
    read(j, "rewardEarned", p.rewardEarned);
    read(j, "canShow", p.canShow);
    read(j, "duplicateEvents", p.duplicateEvents);
    read(j, "failToShow", p.failToShow);
    read(j, "loadError", p.loadError);
    read(j, "click", p.click);
    read(j, "currency", p.currency);
    read(j, "paidValue", p.paidValue);
}

} // namespace

AdsProfile AdsProfile::defaults() { return AdsProfile{}; }

AdsProfile AdsProfile::fromJson(const nlohmann::json& j) {
    AdsProfile p;
    if (!j.is_object()) {
        engine::logError("ads profile: not a JSON object; using the defaults");
        return p;
    }
    read(j, "initSeconds", p.initSeconds);
    // Kept unparsed so the layers can be combined later. A wrong type inside an entry is therefore
    // logged when forUnit applies it, not while loading.
    if (auto it = j.find("formats"); it != j.end() && it->is_object())
        for (auto& [name, entries] : it->items()) p.formats_[name] = entries;
    if (auto it = j.find("units"); it != j.end() && it->is_object())
        for (auto& [id, entries] : it->items()) p.units_[id] = entries;
    if (auto it = j.find("consent"); it != j.end() && it->is_object()) {
        auto& c = *it;
        read(c, "required", p.consent.required);
        read(c, "formAvailable", p.consent.formAvailable);
        read(c, "latency", p.consent.latency);
        read(c, "formSeconds", p.consent.formSeconds);
        // Starts from the current default so that a missing answer changes nothing. Any text other
        // than "decline" counts as accepting.
        std::string answer = p.consent.accept ? "accept" : "decline";
        read(c, "answer", answer);
        p.consent.accept = answer != "decline";
        read(c, "updateError", p.consent.updateError);
        read(c, "loadError", p.consent.loadError);
        read(c, "showError", p.consent.showError);
    }
    if (auto it = j.find("review"); it != j.end() && it->is_object()) {
        read(*it, "latency", p.review.latency);
        read(*it, "requestError", p.review.requestError);
        read(*it, "launchError", p.review.launchError);
    }
    if (auto it = j.find("analytics"); it != j.end() && it->is_object()) read(*it, "dependencyStatus", p.analyticsStatus);
    return p;
}

// A file that cannot be read is logged and replaced by the defaults, so callers always get a
// usable profile.
AdsProfile AdsProfile::load(const std::string& path) {
    std::string error;
    auto j = engine::JsonFile::read(path, error);
    if (!j) {
        engine::logError("ads profile: " + error + "; every advert fills");
        return defaults();
    }
    return fromJson(*j);
}

std::string AdsProfile::defaultPath() {
    return chosenPath.empty() ? engine::Application::assetsDir() + "/config/ads-profile.json" : chosenPath;
}

// Call this before AdNetwork::profile() is first used: the network loads the file once and keeps
// the result until setProfile or a reset.
void AdsProfile::setChosenPath(std::string path) { chosenPath = std::move(path); }

// The format's entries go first and the unit's on top, so the unit wins key by key. If the format
// sets fill "never" and latency 2 and the unit sets only latency 0.5, the result is "never" with
// latency 0.5.
FormatProfile AdsProfile::forUnit(AdFormat format, const std::string& unitId) const {
    FormatProfile p;
    if (auto it = formats_.find(toString(format)); it != formats_.end()) apply(p, it->second);
    if (auto it = units_.find(unitId); it != units_.end()) apply(p, it->second);
    return p;
}

// Replaces the format's whole entry; keys set earlier and not repeated in `entries` are gone.
// setUnit does the same for a unit.
void AdsProfile::setFormat(AdFormat format, const nlohmann::json& entries) { formats_[toString(format)] = entries; }
void AdsProfile::setUnit(const std::string& unitId, const nlohmann::json& entries) { units_[unitId] = entries; }

} // namespace sdk::ads
