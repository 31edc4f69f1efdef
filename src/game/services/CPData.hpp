#pragma once
#include <string>
#include <vector>

namespace game {

// One promoted app as the remote cross-promotion data lists it.
struct CPData {
    std::string package;
    std::string ImageLink;
    std::string id;
};

// The root of the cross-promotion data: the apps of the icons and of the full-screen panel.
struct CrossPomotoinData {
    std::vector<CPData> iconAdsdata;
    std::vector<CPData> InterstatialAdsdata;
};

} // namespace game

#include <optional>

namespace game {

// Reads the cross-promotion JSON. Text that does not parse, or fields of the wrong type, count as no
// data: the answer is empty and `error` says why. An absent list is an empty list.
std::optional<CrossPomotoinData> parseCrossPromotion(const std::string& json, std::string& error);
// Whether `package` is a store package identifier (dotted names of letters, digits and '_').
bool isPackageIdentifier(const std::string& package);

// Where a promotion's picture comes from: an http or https address, or a file inside the game's own
// assets folder named by a relative path. Nothing else on disk is read.
struct CPPictureSource {
    bool web = false;
    std::string location;
};
// Empty, with `error` saying why, for any other link.
std::optional<CPPictureSource> pictureSource(const std::string& link, const std::string& assetsDir, std::string& error);

} // namespace game
