// libFuzzer target: any bytes as the local ad network's profile (--ads-profile) give a profile, the
// defaults when the file is refused, and every format and unit can be asked for its settings.
#include "FuzzInput.hpp"
#include "engine/core/Log.hpp"
#include "sdk/ads/AdsProfile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sdk::ads;
    const auto path = fuzz::scratch("fuzz-ads-profile") / "ads-profile.json";
    fuzz::writeFile(path, data, size);
    auto profile = AdsProfile::load(path.string());
    for (auto format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::AppOpen})
        (void)profile.forUnit(format, "unit");
    engine::Log::clearCapture();
    return 0;
}
