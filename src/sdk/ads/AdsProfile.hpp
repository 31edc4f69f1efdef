#pragma once
#include "sdk/ads/AdFormat.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace sdk::ads {

// How the local network behaves for one format or unit: whether a load fills, how long it takes, how
// long an advert stays up, and what goes wrong.
struct FormatProfile {
    enum class Fill { Always, Never, Empty, Chance };
    Fill fill = Fill::Always;
    double chance = 1.0;          // for Fill::Chance, drawn from the --seed sequence
    double latency = 0.5;         // seconds from load to its answer
    double showSeconds = 3.0;     // how long a full-screen advert stays up before it closes by itself
    bool rewardEarned = true;     // rewarded kinds: the reward is handed over at the end
    bool canShow = true;          // a loaded advert answers can-show with this
    std::string failToShow;       // non-empty: showing fails with this message
    std::string loadError = "No fill.";
    bool click = false;           // the player taps the advert while it is up (headless)
    bool duplicateEvents = false; // a faulty network: load answers, rewards and closes arrive twice
    std::string currency = "USD";
    int64_t paidValue = 1500;
};

struct ConsentProfile {
    bool required = false;
    bool formAvailable = true;
    double latency = 0.2;
    double formSeconds = 1.0;     // headless: the form answers by itself after this long
    bool accept = true;           // headless answer
    std::string updateError, loadError, showError;
};

struct ReviewProfile {
    double latency = 0.2;
    std::string requestError;     // names a ReviewErrorCode; empty for none
    std::string launchError;
};

// The behaviour file of the local services (--ads-profile). Unknown or malformed entries keep their
// defaults, with one log line.
class AdsProfile {
public:
    double initSeconds = 0.2;
    ConsentProfile consent;
    ReviewProfile review;
    std::string analyticsStatus = "Available";

    static AdsProfile defaults();
    static AdsProfile fromJson(const nlohmann::json& j);
    static AdsProfile load(const std::string& path);
    // The file the network's profile comes from: the one chosen (--ads-profile, handed down by the
    // program), else assets/config/ads-profile.json.
    static std::string defaultPath();
    static void setChosenPath(std::string path);

    // The format's behaviour with the unit's own entries laid over it.
    FormatProfile forUnit(AdFormat format, const std::string& unitId) const;

    void setFormat(AdFormat format, const nlohmann::json& entries);
    void setUnit(const std::string& unitId, const nlohmann::json& entries);

private:
    std::map<std::string, nlohmann::json> formats_;
    std::map<std::string, nlohmann::json> units_;
};

} // namespace sdk::ads
