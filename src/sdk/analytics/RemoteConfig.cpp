#include "sdk/analytics/RemoteConfig.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/JsonFile.hpp"
#include "engine/web/WebRequest.hpp"

#include <optional>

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

using Values = std::map<std::string, nlohmann::json>;

// Only booleans, numbers and texts are settings; the count of other entries left out.
int keepScalars(const nlohmann::json& object, Values& values) {
    int skipped = 0;
    for (auto& [k, v] : object.items()) {
        if (v.is_boolean() || v.is_number() || v.is_string()) values[k] = v;
        else ++skipped;
    }
    return skipped;
}

// A fetched document is one JSON object of key to value (booleans, numbers, texts).
std::optional<Values> parseValues(const std::string& body, const std::string& from) {
    std::string error;
    auto j = engine::JsonFile::parse(body, error);
    if (!j || !j->is_object()) {
        bool tooDeep = !j && engine::JsonFile::nestsDeeperThan(body, engine::JsonFile::kMaxDepth);
        engine::logError("remote settings: the answer from " + from + " is " + (tooDeep ? error : "not a JSON object") +
                         "; nothing fetched");
        return std::nullopt;
    }
    Values values;
    if (int skipped = keepScalars(*j, values))
        engine::logError("remote settings: " + std::to_string(skipped) + " entries of another type were left out");
    return values;
}

void saveCache(const Values& values) {
    auto path = RemoteConfig::cachePath();
    if (path.empty()) return;
    nlohmann::json doc{{"fetchedAt", engine::Clock::unixSeconds()}, {"values", values}};
    std::string error;
    if (!engine::RegularFile::replace(path, doc.dump() + "\n", error))
        engine::logError("remote settings: could not write the cache: " + error);
}

// The cache of an earlier fetch, when it is younger than `expiry`. A cache that cannot be used (another
// kind of file, a link, too deep, dated in the future or beyond the clock) is passed over for a fetch.
std::optional<Values> freshCache(std::chrono::seconds expiry) {
    auto path = RemoteConfig::cachePath();
    if (path.empty()) return std::nullopt;
    std::string error;
    auto text = engine::RegularFile::read(path, RemoteConfig::kMaxBytes, error, engine::RegularFile::Links::Refuse);
    if (!text) {
        if (error != "cannot read " + path) engine::logError("remote settings: cache passed over: " + error);
        return std::nullopt;
    }
    auto doc = engine::JsonFile::parse(*text, error);
    if (!doc) {
        engine::logError("remote settings: cache passed over: " + path + " is " + error);
        return std::nullopt;
    }
    if (!doc->is_object() || !doc->contains("fetchedAt") || !(*doc)["fetchedAt"].is_number_integer() ||
        !doc->contains("values") || !(*doc)["values"].is_object())
        return std::nullopt;
    const auto& at = (*doc)["fetchedAt"];
    if (at.is_number_unsigned() && at.get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
    int64_t age = 0;
    if (__builtin_sub_overflow(engine::Clock::unixSeconds(), at.get<int64_t>(), &age)) return std::nullopt;
    if (age < 0 || age >= expiry.count()) return std::nullopt;
    Values values;
    keepScalars((*doc)["values"], values);
    return values;
}

bool hasScheme(const std::string& address) { return address.find("://") != std::string::npos; }

void finish(std::optional<Values> values, std::function<void(FetchStatus)> done) {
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
    std::optional<Values> values;
    if (hasScheme(from)) {
        engine::logError("remote settings: refused " + from + ": only http, https or a file path");
    } else {
        std::string error;
        if (auto body = engine::RegularFile::read(from, kMaxBytes, error)) values = parseValues(*body, from);
        else engine::logError("remote settings: " + error + "; refused");
    }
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

std::string RemoteConfig::cachePath() {
    const auto& dir = engine::Application::cacheDir();
    return dir.empty() ? std::string() : dir + "/remote-config-cache.json";
}

} // namespace sdk::analytics
