#include "game/hud/LevelCompleteAnim.hpp"

#include "engine/core/Wiring.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void LevelCompleteAnim::onEnable() {
    if (played_) return;
    played_ = true;
    startRoutine(SlideIn());
}

engine::Routine LevelCompleteAnim::SlideIn() {
    co_await engine::realSeconds(0.5);
    engine::RectTransform* buttons[] = {next, restart, home};
    // The moves start at about 0.5, 1.3 and 2.1 seconds; a null button still takes up its turn.
    for (size_t i = 0; i < 3; ++i) {
        if (buttons[i]) engine::Tween::moveX(*buttons[i], 0.0f, kSlideSeconds);
        if (i < 2) co_await engine::realSeconds(kSlideSeconds);
    }
}

void LevelCompleteAnim::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("next", next)
        .need("restart", restart)
        .need("home", home);
}

} // namespace game
