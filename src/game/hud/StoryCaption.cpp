#include "game/hud/StoryCaption.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/shell/LevelSession.hpp"

#include <algorithm>

namespace game {

void StoryCaption::start() {
    if (!engine::alive(label)) return;
    label->gameObject().setActive(false);
    // Levels with an objective dialog tell their story in it.
    const LevelSession* level = engine::alive(hud) ? hud->session : nullptr;
    const bool dialog = level && level->arena() && !hud->opening.objective.empty();
    if (!level || story.empty() || dialog || !(level->arena() || level->stunt())) return;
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
        // Alpha is scaled from the original value, not the last one: 0.25 s into a 1 s fade leaves
        // 75 percent, and max stops the final step going below zero.
        label->color = full.withAlpha(full.a * std::max(0.0f, 1.0f - t / fadeSeconds));
    }
    if (engine::alive(label)) {
        label->gameObject().setActive(false);
        // The full colour returns only after hiding, so the faded text does not flash up again.
        label->color = full;
    }
    showing_ = false;
}

void StoryCaption::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("label", label).need("hud", hud);
}

} // namespace game
