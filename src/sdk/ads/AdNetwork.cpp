/*
 * Holds the local ad network's state: the profile in force, the random sequence for fills and how
 * far initialisation has come. All of it sits in one State that a runtime reset replaces, so the
 * next run loads its profile and seeds its draws afresh.
 */
#include "sdk/ads/AdNetwork.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "sdk/ads/AdScheduler.hpp"

#include <optional>

namespace sdk::ads {
namespace {
struct State {
    std::optional<AdsProfile> profile;
    std::optional<std::mt19937_64> rng;
    bool initStarted = false;
    bool initialized = false;
};
State& st() {
    static State s;
    return s;
}
engine::ResetHook resetHook([] { st() = State{}; });

std::mt19937_64& rng() {
    auto& s = st();
    // Seeded on the first draw, so the same seed and the same order of draws give the same fills.
    if (!s.rng) s.rng.emplace(engine::Application::seed() ^ 0xad5eedULL);
    return *s.rng;
}
} // namespace

void AdNetwork::Initialize(std::function<void(InitializationStatus)> completion) {
    auto& s = st();
    if (!s.initStarted) {
        s.initStarted = true;
        engine::log("ad network: initialising (local test network)");
    }
    // A call made while initialisation is still running waits the full initSeconds from its own
    // start; once initialised, the answer comes on the next frame hook.
    double wait = s.initialized ? 0.0 : profile().initSeconds;
    AdScheduler::after(wait, [completion = std::move(completion)] {
        st().initialized = true;
        if (completion) completion(InitializationStatus{true});
    });
}

bool AdNetwork::initialized() { return st().initialized; }

// The reference points into the shared state, so do not keep it across setProfile or a reset.
const AdsProfile& AdNetwork::profile() {
    auto& s = st();
    if (!s.profile) s.profile = AdsProfile::load(AdsProfile::defaultPath());
    return *s.profile;
}

void AdNetwork::setProfile(AdsProfile profile) { st().profile = std::move(profile); }

bool AdNetwork::decideFill(const FormatProfile& p) {
    switch (p.fill) {
    case FormatProfile::Fill::Always: return true;
    case FormatProfile::Fill::Never:
    case FormatProfile::Fill::Empty: return false;
    // The draw lies in [0, 1), so a chance of 0 never fills and a chance of 1 always does.
    case FormatProfile::Fill::Chance: return std::uniform_real_distribution<double>(0.0, 1.0)(rng()) < p.chance;
    }
    return true;
}

bool AdNetwork::playerClosesAdverts() { return !engine::Application::headless(); }

} // namespace sdk::ads
