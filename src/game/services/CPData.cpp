#include "game/services/CPData.hpp"

#include "engine/platform/JsonFile.hpp"
#include "engine/web/WebRequest.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace game {
namespace {
// A missing or null list adds nothing to out and counts as success. On failure out may already
// hold earlier entries, which parseCrossPromotion discards with the rest.
bool readList(const nlohmann::json& root, const char* name, std::vector<CPData>& out, std::string& error) {
    auto it = root.find(name);
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string("'") + name + "' is not a list";
        return false;
    }
    for (auto& rec : *it) {
        if (!rec.is_object()) {
            error = std::string("an entry of '") + name + "' is not an object";
            return false;
        }
        CPData d;
        for (auto [field, target] : {std::pair{"package", &d.package}, {"ImageLink", &d.ImageLink}, {"id", &d.id}}) {
            auto f = rec.find(field);
            if (f == rec.end() || f->is_null()) continue;
            if (!f->is_string()) {
                error = std::string("'") + field + "' of an entry of '" + name + "' is not a text";
                return false;
            }
            *target = f->get<std::string>();
        }
        out.push_back(std::move(d));
    }
    return true;
}
} // namespace

std::optional<CrossPomotoinData> parseCrossPromotion(const std::string& json, std::string& error) {
    auto parsed = engine::JsonFile::parse(json, error);
    if (!parsed) return std::nullopt;
    const auto& root = *parsed;
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    CrossPomotoinData data;
    if (!readList(root, "iconAdsdata", data.iconAdsdata, error)) return std::nullopt;
    if (!readList(root, "InterstatialAdsdata", data.InterstatialAdsdata, error)) return std::nullopt;
    return data;
}

// [A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+
bool isPackageIdentifier(const std::string& package) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto word = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; };
    int parts = 0;
    size_t i = 0;
    // Each round takes one dotted part. "com.game" gives two parts and passes, "game" gives one
    // and fails, and "com." fails because nothing follows the dot.
    while (i < package.size()) {
        if (!letter(package[i])) return false;
        while (i < package.size() && word(package[i])) ++i;
        ++parts;
        if (i == package.size()) break;
        if (package[i] != '.' || i + 1 == package.size()) return false;
        ++i;
    }
    return parts >= 2;
}

std::optional<CPPictureSource> pictureSource(const std::string& link, const std::string& assetsDir, std::string& error) {
    namespace fs = std::filesystem;
    std::string lower = link.substr(0, 8);
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) {
        if (engine::WebRequest::isWebAddress(link)) return CPPictureSource{true, link};
        error = "not a valid web address";
        return std::nullopt;
    }
    fs::path rel(link);
    bool outward = false;
    for (const auto& part : rel) outward = outward || part == "..";
    // A colon rules out other schemes and drive letters. Path parts were compared whole, so
    // "a..b.png" gets through while "../b.png" does not.
    if (link.empty() || link.find(':') != std::string::npos || rel.is_absolute() || outward) {
        error = "neither an http(s) address nor a picture of the game's assets";
        return std::nullopt;
    }
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(assetsDir), ec);
    fs::path file = fs::weakly_canonical(fs::path(assetsDir) / rel, ec);
    // Compares whole path components after links are resolved: with root /game/assets, the file
    // /game/assets2/a.png differs at the last root component. If file ends together with root, the
    // link names the assets folder itself.
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (ec || r != root.end() || f == file.end()) {
        error = "leads outside the game's assets";
        return std::nullopt;
    }
    return CPPictureSource{false, file.string()};
}

} // namespace game
