#include "sdk/ads/ConsentInformation.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/JsonFile.hpp"
#include "sdk/ads/AdNetwork.hpp"
#include "sdk/ads/AdScheduler.hpp"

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
    std::string error;
    auto j = engine::JsonFile::read(path, error, 4096, engine::RegularFile::Links::Refuse);
    if (!j) {
        if (error != "cannot read " + path) engine::logError("consent: the stored answer is not used: " + error);
        return std::nullopt;
    }
    if (!j->is_object() || !j->contains("accepted") || !(*j)["accepted"].is_boolean()) return std::nullopt;
    return (*j)["accepted"].get<bool>();
}

void ConsentInformation::recordAnswer(bool accepted) {
    st().status = sdk::ads::ConsentStatus::Obtained;
    auto path = storePath();
    if (path.empty()) return;
    // Replaced whole: a link left at the path is replaced, its target never written.
    std::string error;
    if (!engine::RegularFile::replace(path, nlohmann::json{{"accepted", accepted}}.dump() + "\n", error))
        engine::logError("consent: could not save the answer: " + error);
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
