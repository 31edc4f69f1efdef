/*
 * Starts an app-open load through the shared path; orientation and request are ignored.
 */
#include "sdk/ads/AppOpenAd.hpp"

namespace sdk::ads {

void AppOpenAd::Load(const std::string& unitId, engine::ScreenOrientation, const AdRequest&, LoadCallback<AppOpenAd> done) {
    loadAs<AppOpenAd>(AdFormat::AppOpen, unitId, std::move(done));
}

} // namespace sdk::ads
