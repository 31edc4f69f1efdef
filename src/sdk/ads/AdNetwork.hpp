#pragma once
#include "sdk/ads/AdsProfile.hpp"

#include <functional>
#include <random>

namespace sdk::ads {

// What initialisation reports once the network is ready.
struct InitializationStatus {
    bool ready = true;
};

// The local ad network: initialisation, the behaviour profile and its fill decisions. One for the
// program, as a device has one ad network that every advert slot asks.
class AdNetwork {
public:
    // Starts initialisation once; the completion arrives from the network's clock after the profile's
    // initSeconds. Later calls before or after that are answered in the same way, once each.
    static void Initialize(std::function<void(InitializationStatus)> completion);
    static bool initialized();

    // The profile in force (loaded from AdsProfile::defaultPath() on first use).
    static const AdsProfile& profile();
    static void setProfile(AdsProfile profile);

    // Draws whether a load fills under the profile (chances come from the --seed sequence).
    static bool decideFill(const FormatProfile& p);
    // True when the window front-end shows adverts and the player closes them; headless they close by
    // themselves when their time is up.
    static bool playerClosesAdverts();
};

} // namespace sdk::ads
