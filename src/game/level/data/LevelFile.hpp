#pragma once
#include "engine/core/RegularFile.hpp"
#include "engine/platform/JsonFile.hpp"

#include <optional>
#include <string>

namespace game {

// No count, position or amount in a level table comes near this; beyond it a number is a typing slip,
// and past the int and float ranges its conversion would be undefined.
inline constexpr double kMaxNumber = 1e9;

// A level table's JSON (arena or stunt), refused with the reason in `error` when it does not parse or
// holds a number beyond kMaxNumber.
inline std::optional<nlohmann::json> parseLevelTable(const std::string& text, std::string& error) {
    auto parsed = engine::JsonFile::parse(text, error);
    if (!parsed) {
        error = "the table is " + error;
        return std::nullopt;
    }
    if (!engine::JsonFile::numbersWithin(*parsed, kMaxNumber)) {
        error = "the table holds a number beyond ±1e9";
        return std::nullopt;
    }
    return parsed;
}

// Reads a level table (arena or stunt) and parses it with T::parse; on failure returns nothing and says
// why in `error`, naming the file. A table is a few kilobytes: anything over 1 MiB is refused unread.
template <class T> std::optional<T> loadLevelFile(const std::string& path, std::string& error) {
    auto text = engine::RegularFile::read(path, 1024 * 1024, error);
    if (!text) return std::nullopt;
    auto data = T::parse(*text, error);
    if (!data) error = path + ": " + error;
    return data;
}

} // namespace game
