#pragma once
#include <functional>
#include <string>

namespace game {

// The menu's calls into the services layer and its analytics, in one place: every call is skipped
// when the layer is absent, so the menu runs on without it.
class MenuServices {
public:
    static bool present();
    static void event(const std::string& name);
    static void interstitial();
    // A rewarded video; `completed` runs when it was watched. A failure does nothing. Returns whether
    // the request reached the services layer.
    static bool rewardedVideo(std::function<void()> completed);
    // A rewarded video is loaded and can be shown now.
    static bool rewardedVideoReady();
    static void hideBanner();
    static void hideBigBanner();
    // The standard banner at the top of the screen.
    static void topBanner();
};

} // namespace game
