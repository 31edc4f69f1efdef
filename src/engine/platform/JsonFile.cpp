#include "engine/platform/JsonFile.hpp"

#include <cmath>

namespace engine {

std::optional<nlohmann::json> JsonFile::read(const std::string& path, std::string& error, size_t maxBytes, RegularFile::Links links) {
    auto text = RegularFile::read(path, maxBytes, error, links);
    if (!text) return std::nullopt;
    auto j = parse(*text, error);
    if (!j) error = path + " is " + error;
    return j;
}

std::optional<nlohmann::json> JsonFile::parse(std::string_view text, std::string& error) {
    if (nestsDeeperThan(text, kMaxDepth)) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return j;
}

bool JsonFile::nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool JsonFile::numbersWithin(const nlohmann::json& j, double limit) {
    if (j.is_number()) return std::abs(j.get<double>()) <= limit;
    if (j.is_structured())
        for (const auto& e : j)
            if (!numbersWithin(e, limit)) return false;
    return true;
}

} // namespace engine
