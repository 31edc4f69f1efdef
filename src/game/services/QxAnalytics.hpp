#pragma once
#include "engine/core/Component.hpp"
#include "sdk/analytics/DependencyStatus.hpp"

#include <string>

namespace game {

// The game's own small analytics logger: menu and HUD code send fixed event names through Instance,
// skipping the call when there is none. Events before the dependency check has answered are dropped.
// One per run: built with the splash, it lives on in the kept scene, as the services facade does.
//
//   if (auto* qx = game::QxAnalytics::Instance) qx->LogEvent("PlayBTN");
class QxAnalytics : public engine::Component {
public:
    sdk::analytics::DependencyStatus dependencyStatus = sdk::analytics::DependencyStatus::UnavailableOther;
    bool kestrelInitialized = false;
    static inline QxAnalytics* Instance = nullptr;

    void LogEvent(const std::string& info);
    void InitializeKestrel();

    void awake() override;
    void onDestroy() override;
};

} // namespace game
