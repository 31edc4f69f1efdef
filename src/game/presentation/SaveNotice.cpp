#include "game/presentation/SaveNotice.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/UiKit.hpp"

namespace game {

namespace {
// Over the menu's panels and the HUD, under the services layer's adverts.
constexpr int kNoticeCanvasOrder = 800;
const glm::vec2 kStripSize{900, 28};

} // namespace

// In the menus a strip between the dialogs and the footer, so it covers neither; in a level along the
// bottom edge under the speedometer: the top row (title, wave counter, story line, a top banner) and
// the objective and end dialogs in the middle keep clear of it.
void SaveNotice::place(engine::GameObject& banner, bool inLevel) {
    if (auto* rt = banner.getComponent<engine::RectTransform>())
        inLevel ? rt->place({0.5f, 0.0f}, {0, 22}, kStripSize) : rt->place({0.5f, 0.0f}, {0, 115}, kStripSize);
}

void SaveNotice::build(engine::Scene& scene) {
    if (engine::findObjectOfType<SaveNotice>()) return;
    auto* root = ui::canvas(scene, "SaveNotice", kNoticeCanvasOrder);
    auto* banner = ui::panel(root, "SaveNoticeBanner", {{0.5f, 0.0f}, {0, 115}, kStripSize});
    banner->getComponent<engine::Image>()->color = ui::palette::danger.withAlpha(0.92f);
    banner->getComponent<engine::Image>()->raycastTarget = false;
    auto* label = ui::label(banner, "SaveNoticeText", {{0.5f, 0.5f}, {0, 0}, {880, 26}}, "", 18, true);
    banner->setActive(false);
    auto* notice = root->addComponent<SaveNotice>();
    notice->banner = banner;
    notice->text = label;
    // Up from the first frame: the splash already says so when the open found the store unwritable.
    notice->update();
}

void SaveNotice::start() { engine::SceneManager::dontDestroyOnLoad(&gameObject()); }

void SaveNotice::update() {
    const std::string& now = engine::Prefs::notice();
    if (now != shown_ && text) text->text = now;
    shown_ = now;
    if (!banner) return;
    banner->setActive(!now.empty());
    if (!now.empty()) place(*banner, engine::SceneManager::activeSceneName().rfind("GamePlay", 0) == 0);
}

void SaveNotice::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("banner", banner)
        .need("text", text);
}

} // namespace game
