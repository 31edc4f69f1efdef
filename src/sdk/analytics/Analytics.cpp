#include "sdk/analytics/Analytics.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/EventSink.hpp"
#include "engine/platform/Version.hpp"
#include "sdk/ads/AdNetwork.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace sdk::analytics {
namespace {

// The events file of this run: opened at the first event, kept open, rotated at the size cap. It is
// opened without following a link, so a link planted in the data folder is never appended to.
struct Journal {
    int fd = -1;
    std::string path;
    // Size of the current file, counted here so that a write need not ask the file system.
    size_t bytes = 0;
    long long sequence = 0;
    size_t rotateBytes = Analytics::kRotateBytes;
    bool failed = false;

    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    void write(const std::string& line) {
        const auto wanted = Analytics::eventsPath();
        if (wanted.empty()) return;
        if (wanted != path) open(wanted);
        if (failed) return;
        if (bytes > 0 && bytes + line.size() > rotateBytes) rotate();
        if (failed) return;
        if (::write(fd, line.data(), line.size()) != ssize_t(line.size())) {
            failed = true;
            engine::logError("analytics: could not append to " + path + "; no more events are written this run");
            return;
        }
        bytes += line.size();
    }

    void open(const std::string& to) {
        close();
        path = to;
        std::string error;
        fd = engine::RegularFile::openAppend(path, error);
        failed = fd < 0;
        struct stat st {};
        bytes = !failed && ::fstat(fd, &st) == 0 ? size_t(st.st_size) : 0;
        if (failed) engine::logError("analytics: " + error + "; no events are written this run");
    }

    // The full file becomes analytics.1.jsonl (replacing the one before): two files at most.
    void rotate() {
        close();
        std::error_code ec;
        std::filesystem::rename(path, Analytics::previousEventsPath(), ec);
        if (ec) engine::logError("analytics: could not rotate " + path + ": " + ec.message());
        std::string error;
        fd = engine::RegularFile::openAppend(path, error);
        bytes = 0;
        failed = fd < 0;
        if (failed) engine::logError("analytics: " + error + "; no more events are written this run");
    }
};

Journal& journal() {
    static Journal j;
    return j;
}
engine::ResetHook resetHook([] {
    auto& j = journal();
    j.close();
    j = Journal{};
});

void append(const char* logger, const std::string& name, const std::string* parameterName, const std::string* parameterValue) {
    engine::EventSink::record(name, parameterName ? *parameterName : std::string(),
                              parameterValue ? *parameterValue : std::string());
    if (Analytics::eventsPath().empty()) return;
    auto& j = journal();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::now().time_since_epoch()).count();
    nlohmann::json line{{"time", double(ms) / 1000.0}, {"run", engine::Application::runId()},      {"seq", ++j.sequence},
                        {"version", engine::kGameVersion}, {"logger", logger}, {"name", name}};
    if (parameterName) line["parameters"] = {{*parameterName, *parameterValue}};
    j.write(line.dump() + "\n");
}
} // namespace

std::string Analytics::eventsPath() {
    const auto& dir = engine::Application::stateDir();
    return dir.empty() ? std::string() : dir + "/analytics.jsonl";
}

std::string Analytics::previousEventsPath() {
    const auto& dir = engine::Application::stateDir();
    return dir.empty() ? std::string() : dir + "/analytics.1.jsonl";
}

const std::string& Analytics::runId() { return engine::Application::runId(); }

// Takes effect at the next write and lasts until a static reset restores kRotateBytes.
void Analytics::setRotateBytes(size_t bytes) { journal().rotateBytes = bytes; }

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = dependencyStatusFromName(ads::AdNetwork::profile().analyticsStatus);
    const auto& dir = engine::Application::stateDir();
    if (status == DependencyStatus::Available && !dir.empty() && ::access(dir.c_str(), W_OK) != 0)
        status = DependencyStatus::UnavailablePermission;
    engine::MainThread::post([status, done = std::move(done)] {
        if (done) done(status);
    });
}

void Analytics::LogEvent(const char* logger, const std::string& name) { append(logger, name, nullptr, nullptr); }

void Analytics::LogEvent(const char* logger, const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue) {
    append(logger, name, &parameterName, &parameterValue);
}

} // namespace sdk::analytics
