#pragma once
// One start-up round of the remote settings, as the services layer runs it: defaults, fetch (from the
// cache when fresh, else from `address`), activate, and every value read as each type.
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/platform/Application.hpp"
#include "sdk/analytics/RemoteConfig.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fuzz {

inline void remoteConfigRound(const std::filesystem::path& dataDir, const std::string& address) {
    using namespace sdk::analytics;
    engine::Application::setDataDir(dataDir.string());
    bool fetched = false, activated = false;
    auto drainUntil = [](const bool& done) {
        for (int i = 0; i < 2000 && !done; ++i) {
            engine::MainThread::drain();
            if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    RemoteConfig::SetDefaultsAsync({{"SDKEnableLogs", true}, {"maxWaitToShowOpenAd", 7}}, {});
    RemoteConfig::setAddress(address);
    // Any age counts as fresh, so every cache document is read.
    RemoteConfig::FetchAsync(std::chrono::hours(24 * 365 * 1000), [&](FetchStatus) { fetched = true; });
    drainUntil(fetched);
    RemoteConfig::ActivateAsync([&](bool) { activated = true; });
    drainUntil(activated);
    if (!fetched || !activated) std::abort(); // a continuation that never comes hangs the start-up
    for (const char* key : {"SDKEnableLogs", "maxWaitToShowOpenAd", "anything"}) {
        auto v = RemoteConfig::GetValue(key);
        (void)v.BooleanValue();
        (void)v.LongValue();
        (void)v.DoubleValue();
        (void)v.StringValue();
    }
    engine::Log::clearCapture();
}

} // namespace fuzz
