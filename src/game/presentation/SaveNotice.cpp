/*
 * Shows the text of engine::Prefs::notice() as a red strip on a canvas of its own; the object
 * outlives scene loads, and update() shows or hides the strip by the active scene's name.
 */
#include "game/presentation/SaveNotice.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/shell/Constant.hpp"

namespace game {

namespace {
// Over the menu's panels, under the services layer's adverts.
constexpr int kNoticeCanvasOrder = 800;
} // namespace

void SaveNotice::buildIfNeeded(engine::Scene& scene) {
    const std::string& text = engine::Prefs::notice();
    // An earlier notice may have survived a scene load, so a second build must not stack another
    // one on top.
    if (text.empty() || engine::findObjectOfType<SaveNotice>()) return;
    auto* root = ui::canvas(scene, "SaveNotice", kNoticeCanvasOrder);
    // A strip between the dialogs and the menu's footer, so it covers neither.
    auto* banner = ui::panel(root, "SaveNoticeBanner", {{0.5f, 0.0f}, {0, 115}, {900, 28}});
    banner->getComponent<engine::Image>()->color = ui::palette::danger.withAlpha(0.92f);
    banner->getComponent<engine::Image>()->raycastTarget = false;
    ui::label(banner, "SaveNoticeText", {{0.5f, 0.5f}, {0, 0}, {880, 26}}, text, 18, true);
    // The component sits on the root, not on the banner, so hiding the banner leaves the object
    // that runs update() active.
    root->addComponent<SaveNotice>()->banner = banner;
}

void SaveNotice::start() { engine::SceneManager::dontDestroyOnLoad(&gameObject()); }

void SaveNotice::update() {
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (banner) banner->setActive(scene == "Splash" || scene == Constant::HomeScreen);
}

} // namespace game
