#pragma once
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace game {

// Reads a level table (arena or stunt) and parses it with T::parse; on failure returns nothing and says
// why in `error`, naming the file.
template <class T> std::optional<T> loadLevelFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto data = T::parse(buffer.str(), error);
    if (!data) error = path + ": " + error;
    return data;
}

} // namespace game
