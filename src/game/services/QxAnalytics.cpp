/*
 * Keeps one analytics logger alive across scenes and forwards events to the SDK once its
 * dependency check has succeeded. The first instance to wake takes Instance; a later one destroys
 * its own object. After a failed check, which is logged, LogEvent goes on dropping events.
 */
#include "game/services/QxAnalytics.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/StaticReset.hpp"
#include "sdk/analytics/Analytics.hpp"

namespace game {
namespace {
engine::ResetHook resetHook([] { QxAnalytics::Instance = nullptr; });
}

void QxAnalytics::awake() {
    if (Instance && Instance != this) {
        engine::destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::SceneManager::dontDestroyOnLoad(&gameObject());
    sdk::analytics::Analytics::CheckAndFixDependenciesAsync([self = this](sdk::analytics::DependencyStatus status) {
        // The answer may come after this object is destroyed; onDestroy has then cleared Instance,
        // so self is not touched.
        if (Instance != self) return;
        self->dependencyStatus = status;
        if (status == sdk::analytics::DependencyStatus::Available) self->InitializeKestrel();
        else engine::logError(std::string("Could not resolve all Kestrel dependencies: ") + sdk::analytics::toString(status));
    });
}

void QxAnalytics::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving logger.
    if (Instance == this) Instance = nullptr;
}

void QxAnalytics::InitializeKestrel() { kestrelInitialized = true; }

void QxAnalytics::LogEvent(const std::string& info) {
    if (kestrelInitialized) sdk::analytics::Analytics::LogEvent("QxAnalytics", info);
}

} // namespace game
