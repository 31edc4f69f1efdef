#pragma once
#include "sdk/analytics/ConfigValue.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace sdk::analytics {

using ConfigDefaults = std::map<std::string, nlohmann::json>;

enum class FetchStatus { Success, Cached, Failure };

// Remote configuration: registered defaults, a fetch from the configured address (an http or https URL,
// or a file path) with a cache expiry, and activation of the fetched values. The last successful fetch
// is kept with its time in remote-config-cache.json in the data folder. Every continuation runs on the
// main thread through the post queue. One for the program: a run plays with one set of remote values.
class RemoteConfig {
public:
    static void SetDefaultsAsync(ConfigDefaults defaults, std::function<void()> done);
    // Answers from the cache when its last fetch is younger than `cacheExpiration`.
    static void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(FetchStatus)> done);
    // Makes the last fetched values current; reports whether anything was waiting.
    static void ActivateAsync(std::function<void(bool activated)> done);
    // The activated remote value, else the registered default, else an empty static value.
    static ConfigValue GetValue(const std::string& key);

    static void setAddress(std::string address);
    static const std::string& address();
    static std::string cachePath();
    static constexpr size_t kMaxBytes = 1024 * 1024;
};

} // namespace sdk::analytics
