/*
 * Holds remote settings in three layers inside one static State: defaults, fetched values that
 * wait, and active values. FetchAsync fills the waiting layer from a fresh cache file, a web
 * address or a local file, and GetValue sees none of it until ActivateAsync moves it into the
 * active layer. Successful non-cached fetches go through finish, which also rewrites the cache.
 * The state has no lock, so its users must stay on one thread.
 */
#include "sdk/analytics/RemoteConfig.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "engine/web/WebRequest.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace sdk::analytics {
namespace {
struct State {
    ConfigDefaults defaults;
    std::map<std::string, nlohmann::json> active;
    // Empty means nothing is waiting. A fetched empty JSON object still counts as a value, and
    // activating it clears the active settings.
    std::optional<std::map<std::string, nlohmann::json>> fetched;
    std::string address;
};
State& st() {
    static State s;
    return s;
}
engine::ResetHook resetHook([] { st() = State{}; });

void post(std::function<void()> fn) { engine::MainThread::post(std::move(fn)); }

// A fetched document is one JSON object of key to value (booleans, numbers, texts).
std::optional<std::map<std::string, nlohmann::json>> parseValues(const std::string& body, const std::string& from) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is caught by the test below.
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::logError("remote settings: the answer from " + from + " is not a JSON object; nothing fetched");
        return std::nullopt;
    }
    std::map<std::string, nlohmann::json> values;
    int skipped = 0;
    for (auto& [k, v] : j.items()) {
        if (v.is_boolean() || v.is_number() || v.is_string()) values[k] = v;
        else ++skipped;
    }
    if (skipped) engine::logError("remote settings: " + std::to_string(skipped) + " entries of another type were left out");
    return values;
}

void saveCache(const std::map<std::string, nlohmann::json>& values) {
    auto path = RemoteConfig::cachePath();
    if (path.empty()) return;
    nlohmann::json doc{{"fetchedAt", engine::Clock::unixSeconds()}, {"values", values}};
    // The document is written beside the cache and then renamed over it, so an interrupted write
    // leaves the previous cache in place.
    std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream, flushing it, before the rename.
        std::ofstream out(tmp, std::ios::trunc);
        out << doc.dump() << "\n";
        if (!out) {
            engine::logError("remote settings: could not write the cache " + path);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) engine::logError("remote settings: could not write the cache " + path);
}

std::optional<std::map<std::string, nlohmann::json>> freshCache(std::chrono::seconds expiry) {
    auto path = RemoteConfig::cachePath();
    if (path.empty()) return std::nullopt;
    std::ifstream in(path);
    if (!in) return std::nullopt;
    auto doc = nlohmann::json::parse(in, nullptr, false);
    // The object test comes first, since malformed text parses to a discarded value that has no
    // members to look up.
    if (!doc.is_object() || !doc.contains("fetchedAt") || !doc["fetchedAt"].is_number_integer() || !doc.contains("values") ||
        !doc["values"].is_object())
        return std::nullopt;
    int64_t age = engine::Clock::unixSeconds() - doc["fetchedAt"].get<int64_t>();
    // A negative age means the clock was set back since the write, so the cache is not used. The
    // limit is exclusive: with an expiry of 3600, an age of 3599 is accepted and 3600 is not, and
    // an expiry of 0 accepts nothing.
    if (age < 0 || age >= expiry.count()) return std::nullopt;
    std::map<std::string, nlohmann::json> values;
    for (auto& [k, v] : doc["values"].items()) values[k] = v;
    return values;
}

bool hasScheme(const std::string& address) { return address.find("://") != std::string::npos; }

// A failure leaves earlier fetched values waiting, so a later activation can still use them. The
// cache is written before the values are moved out.
void finish(std::optional<std::map<std::string, nlohmann::json>> values, std::function<void(FetchStatus)> done) {
    bool ok = values.has_value();
    if (ok) {
        saveCache(*values);
        st().fetched = std::move(values);
    }
    if (done) done(ok ? FetchStatus::Success : FetchStatus::Failure);
}
} // namespace

void RemoteConfig::SetDefaultsAsync(ConfigDefaults defaults, std::function<void()> done) {
    // Replaces the whole set of defaults at once; only the callback is deferred, so GetValue sees
    // the new defaults straight away.
    st().defaults = std::move(defaults);
    post([done = std::move(done)] {
        if (done) done();
    });
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(FetchStatus)> done) {
    // The cache is consulted before the address, so a fresh one answers even when no address is
    // set. Its values are waiting for activation as soon as this call returns.
    if (auto cached = freshCache(cacheExpiration)) {
        st().fetched = std::move(cached);
        post([done = std::move(done)] {
            if (done) done(FetchStatus::Cached);
        });
        return;
    }
    std::string from = st().address;
    if (from.empty()) {
        engine::logError("remote settings: no address is set; nothing fetched");
        post([done = std::move(done)] {
            if (done) done(FetchStatus::Failure);
        });
        return;
    }
    if (engine::WebRequest::isWebAddress(from)) {
        engine::WebRequest::get(from, {kMaxBytes, 10}, [from, done = std::move(done)](engine::WebResponse r) mutable {
            if (!r.ok) {
                engine::logError("remote settings: fetch from " + from + " failed: " + r.error);
                finish(std::nullopt, std::move(done));
                return;
            }
            finish(parseValues(r.body, from), std::move(done));
        });
        return;
    }
    // Stays empty when the address is refused, unreadable or too large, which finish reports as
    // Failure.
    std::optional<std::map<std::string, nlohmann::json>> values;
    if (hasScheme(from)) {
        engine::logError("remote settings: refused " + from + ": only http, https or a file path");
    } else {
        std::ifstream in(from, std::ios::binary);
        std::error_code ec;
        auto size = std::filesystem::file_size(from, ec);
        if (!in || ec) {
            engine::logError("remote settings: cannot read " + from);
        } else if (size > kMaxBytes) {
            engine::logError("remote settings: " + from + " is larger than 1 MiB; refused");
        } else {
            std::stringstream body;
            body << in.rdbuf();
            values = parseValues(body.str(), from);
        }
    }
    // The file has been read by now, but its values are stored only when the queued finish runs.
    // ActivateAsync must therefore wait for the callback.
    post([values = std::move(values), done = std::move(done)]() mutable { finish(std::move(values), std::move(done)); });
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    bool activated = false;
    if (st().fetched) {
        st().active = std::move(*st().fetched);
        // Moving from the map leaves the optional engaged, so without the reset a second
        // activation would report true and replace the active settings with whatever the move
        // left.
        st().fetched.reset();
        activated = true;
    }
    post([activated, done = std::move(done)] {
        if (done) done(activated);
    });
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
    auto& s = st();
    // An active value hides the default of the same key, even if its JSON type differs.
    if (auto it = s.active.find(key); it != s.active.end()) return {it->second, ValueSource::Remote};
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

void RemoteConfig::setAddress(std::string address) { st().address = std::move(address); }
const std::string& RemoteConfig::address() { return st().address; }

// Empty when there is no data folder, which saveCache and freshCache take as running without a
// cache.
std::string RemoteConfig::cachePath() {
    const auto& dir = engine::Application::dataDir();
    return dir.empty() ? std::string() : dir + "/remote-config-cache.json";
}

} // namespace sdk::analytics
