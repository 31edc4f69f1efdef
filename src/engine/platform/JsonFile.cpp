/*
 * Loads a JSON file through checks that each end in an empty result and a message: readable,
 * within the cap, then parsed.
 */
#include "engine/platform/JsonFile.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::optional<nlohmann::json> JsonFile::read(const std::string& path, std::string& error, size_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // A file of exactly maxBytes passes.
    if (size > maxBytes) {
        error = path + " is larger than " + std::to_string(maxBytes / 1024) + " KiB";
        return std::nullopt;
    }
    std::string text(std::istreambuf_iterator<char>(in), {});
    // The false turns parser exceptions off; bad text comes back as a discarded value instead.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = path + " is not valid JSON";
        return std::nullopt;
    }
    return j;
}

} // namespace engine
