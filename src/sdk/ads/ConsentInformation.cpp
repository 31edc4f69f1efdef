/*
 * Keeps the consent state in memory and the player's answer on disk. Update fills the state from
 * the profile and the stored answer after a delay, and no form is available until it has
 * succeeded. recordAnswer changes both places, so the status is right at once and a later Update
 * still finds the answer.
 */
#include "sdk/ads/ConsentInformation.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/AdScheduler.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace sdk::ads {
namespace {
struct State {
    bool updated = false;
    sdk::ads::ConsentStatus status = sdk::ads::ConsentStatus::Unknown;
    bool formAvailable = false;
};
State& st() {
    static State s;
    return s;
}
// A static reset clears the memory only; the saved answer stays on disk.
engine::ResetHook resetHook([] { st() = State{}; });
} // namespace

std::string ConsentInformation::storePath() {
    const auto& dir = engine::Application::dataDir();
    return dir.empty() ? std::string() : dir + "/ad-consent.json";
}

std::optional<bool> ConsentInformation::storedAnswer() {
    auto path = storePath();
    if (path.empty()) return std::nullopt;
    std::ifstream in(path);
    if (!in) return std::nullopt;
    // Parsing without exceptions: a broken file gives a discarded value, which is no object and so
    // counts as no answer.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("accepted") || !j["accepted"].is_boolean()) return std::nullopt;
    return j["accepted"].get<bool>();
}

void ConsentInformation::recordAnswer(bool accepted) {
    // Obtained means answered, not accepted: declining sets it too. It is set before the path
    // check, so it holds without a data folder.
    st().status = sdk::ads::ConsentStatus::Obtained;
    auto path = storePath();
    if (path.empty()) return;
    std::ofstream out(path, std::ios::trunc);
    out << nlohmann::json{{"accepted", accepted}}.dump() << "\n";
    if (!out) engine::logError("consent: could not save the answer to " + path);
}

void ConsentInformation::Update(const ConsentRequestParameters&, std::function<void(std::optional<FormError>)> completion) {
    const auto& p = AdNetwork::profile().consent;
    AdScheduler::after(p.latency, [p, completion = std::move(completion)] {
        auto& s = st();
        // On an error the state keeps whatever an earlier update left.
        if (!p.updateError.empty()) {
            if (completion) completion(FormError{1, p.updateError});
            return;
        }
        s.updated = true;
        s.formAvailable = p.formAvailable;
        if (!p.required) s.status = sdk::ads::ConsentStatus::NotRequired;
        else s.status = storedAnswer() ? sdk::ads::ConsentStatus::Obtained : sdk::ads::ConsentStatus::Required;
        if (completion) completion(std::nullopt);
    });
}

bool ConsentInformation::IsConsentFormAvailable() { return st().updated && st().formAvailable; }

sdk::ads::ConsentStatus ConsentInformation::ConsentStatus() { return st().status; }

} // namespace sdk::ads
