#include "game/shell/Splash.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/shell/Constant.hpp"

namespace game {

void Splash::onEnable() {
    if (started_) return;
    started_ = true;
    if (auto* cs = CSUtility::Instance()) {
        // The services layer opens the menu when its start-up advert step ends.
        cs->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
        return;
    }
    // No services layer in this build: nothing else would leave the splash scene.
    engine::log("Splash: no services facade; opening the menu");
    engine::SceneManager::loadSceneAsync(Constant::HomeScreen);
}

} // namespace game
