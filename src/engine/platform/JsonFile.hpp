#pragma once
#include "engine/core/RegularFile.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A settings file read whole, refused before reading when it is larger than a cap (a runaway file must
// not cost gigabytes of memory at start-up) or not a regular file, and refused before parsing when its
// arrays and objects nest deeper than a cap: every later copy, dump or walk of a document recurses
// once a level, so a deep one would overflow the stack.
class JsonFile {
public:
    static constexpr size_t kDefaultMaxBytes = 1024 * 1024;
    // No file the game reads nests deeper than a handful of levels.
    static constexpr int kMaxDepth = 32;
    // Empty with `error` (what went wrong, naming the file) when it is missing, too large or not JSON.
    static std::optional<nlohmann::json> read(const std::string& path, std::string& error, size_t maxBytes = kDefaultMaxBytes,
                                              RegularFile::Links links = RegularFile::Links::Follow);
    // Text already in memory (a download, a setting); `error` says why it is refused ("not valid JSON").
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
    // True when arrays and objects in `text` nest deeper than `limit` (brackets inside strings aside).
    static bool nestsDeeperThan(std::string_view text, int limit);
    // True when every number in `j` lies within ±`limit`: a reader that turns numbers into int or float
    // checks this first, since a conversion out of their range is undefined.
    static bool numbersWithin(const nlohmann::json& j, double limit);
};

} // namespace engine
