#include "game/shell/Loading.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/CSUtility.hpp"
#include "game/shell/Constant.hpp"

namespace game {

engine::ResetHook Loading::reset_([] { next_.clear(); });

void Loading::open(const std::string& scene) {
    if (!scene.empty()) next_ = scene;
    engine::SceneManager::loadScene(Constant::LoadingScreen);
}

void Loading::onEnable() {
    if (started_) return;
    started_ = true;
    startRoutine(LevelCoroutine(next_));
    if (auto* cs = CSUtility::Instance()) {
        cs->hideBanner();
        cs->showBigBanner(BannerPosition::BottomRight);
    }
}

void Loading::onDisable() {
    if (auto* cs = CSUtility::Instance()) cs->hideBigBanner();
}

engine::Routine Loading::LevelCoroutine(std::string levelName) {
    auto op = engine::SceneManager::loadSceneAsync(levelName);
    op->allowSceneActivation = true;
    while (!op->isDone) {
        if (LoadingFiller) {
            LoadingFiller->fillAmount += engine::Time::deltaTime() * time;
            // At 0.2 per second an empty bar fills in 5 seconds and is then hidden, even if the
            // load is still running.
            if (LoadingFiller->fillAmount >= 1.0f) LoadingFiller->gameObject().setActive(false);
        }
        co_await engine::nextFrame();
    }
}

void Loading::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("LoadingFiller", LoadingFiller);
}

} // namespace game
