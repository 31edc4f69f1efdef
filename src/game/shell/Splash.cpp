#include "game/shell/Splash.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/shell/Constant.hpp"

namespace game {

void Splash::onEnable() {
    if (started_) return;
    started_ = true;
    // No services layer in this build: nothing else would leave the splash scene.
    engine::log("Splash: no services facade; opening the menu");
    engine::SceneManager::loadSceneAsync(Constant::HomeScreen);
}

} // namespace game
