#include "game/hud/StoryCaption.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/shell/Constant.hpp"

#include <algorithm>

namespace game {

void StoryCaption::start() {
    if (!engine::alive(label)) return;
    label->gameObject().setActive(false);
    // Levels with an objective dialog tell their story in it.
    auto* hud = GamePlayHud::gph;
    bool dialog = Constant::isArena() && hud && !hud->opening.objective.empty();
    if (story.empty() || dialog || !(Constant::isArena() || Constant::isStunt())) return;
    startRoutine(Show());
}

engine::Routine StoryCaption::Show() {
    showing_ = true;
    label->text = story;
    label->gameObject().setActive(true);
    const engine::Color full = label->color;
    co_await engine::realSeconds(holdSeconds);
    for (float t = 0.0f; t < fadeSeconds && engine::alive(label);) {
        co_await engine::nextFrame();
        t += engine::Time::unscaledDeltaTime();
        label->color = full.withAlpha(full.a * std::max(0.0f, 1.0f - t / fadeSeconds));
    }
    if (engine::alive(label)) {
        label->gameObject().setActive(false);
        label->color = full;
    }
    showing_ = false;
}

void StoryCaption::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("label", label);
}

} // namespace game
