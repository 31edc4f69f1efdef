#include "sdk/analytics/Analytics.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/EventSink.hpp"
#include "sdk/ads/AdNetwork.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <unistd.h>

namespace sdk::analytics {
namespace {
void append(const std::string& name, const std::string* parameterName, const std::string* parameterValue) {
    engine::EventSink::record(name, parameterName ? *parameterName : std::string(),
                              parameterValue ? *parameterValue : std::string());
    auto path = Analytics::eventsPath();
    if (path.empty()) return;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::now().time_since_epoch()).count();
    nlohmann::json line{{"time", double(ms) / 1000.0}, {"name", name}};
    if (parameterName) line["parameters"] = {{*parameterName, *parameterValue}};
    std::ofstream out(path, std::ios::app);
    out << line.dump() << "\n";
    if (!out) engine::logError("analytics: could not append to " + path);
}
} // namespace

std::string Analytics::eventsPath() {
    const auto& dir = engine::Application::dataDir();
    return dir.empty() ? std::string() : dir + "/analytics.jsonl";
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = dependencyStatusFromName(ads::AdNetwork::profile().analyticsStatus);
    const auto& dir = engine::Application::dataDir();
    if (status == DependencyStatus::Available && !dir.empty() && ::access(dir.c_str(), W_OK) != 0)
        status = DependencyStatus::UnavailablePermission;
    engine::MainThread::post([status, done = std::move(done)] {
        if (done) done(status);
    });
}

void Analytics::LogEvent(const std::string& name) { append(name, nullptr, nullptr); }

void Analytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    append(name, &parameterName, &parameterValue);
}

} // namespace sdk::analytics
