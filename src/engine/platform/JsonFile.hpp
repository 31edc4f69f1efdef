#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// A settings file read whole, refused before reading when it is larger than a cap: a runaway file
// must not cost gigabytes of memory at start-up.
class JsonFile {
public:
    static constexpr size_t kDefaultMaxBytes = 1024 * 1024;
    // Empty with `error` (what went wrong, naming the file) when it is missing, too large or not JSON.
    static std::optional<nlohmann::json> read(const std::string& path, std::string& error, size_t maxBytes = kDefaultMaxBytes);
};

} // namespace engine
