/*
 * Binds the shared full-screen advert to the app-open format.
 */
#pragma once
#include "engine/platform/Screen.hpp"
#include "sdk/ads/FullScreenAd.hpp"

namespace sdk::ads {

class AppOpenAd : public FullScreenAd {
public:
    AppOpenAd(std::string unitId, FormatProfile profile)
        : FullScreenAd(AdFormat::AppOpen, std::move(unitId), std::move(profile)) {}
    static void Load(const std::string& unitId, engine::ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done);
    // The null reward means no countdown on the status line and nothing handed over at the close.
    void Show() { present(nullptr); }
};

} // namespace sdk::ads
