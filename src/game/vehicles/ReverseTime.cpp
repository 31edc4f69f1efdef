#include "game/vehicles/ReverseTime.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/GamePlayHud.hpp"
#include "game/services/CSUtility.hpp"

namespace game {

void ReverseTime::start() {
    counter = 5;
    startRoutine(Count());
}

bool ReverseTime::advertOnScreen() {
    auto* facade = CSUtility::Instance();
    return facade && facade->AdShowingAtTheMoment;
}

engine::Routine ReverseTime::Count() {
    while (counter > 0) {
        if (timerTxt) timerTxt->text = std::to_string(counter);
        co_await engine::realSeconds(1.0);
        // The revive video holds the count; its reward arrives a frame after it closes.
        if (advertOnScreen()) {
            while (advertOnScreen()) co_await engine::nextFrame();
            co_await engine::nextFrame();
            co_await engine::nextFrame();
        }
        counter -= 1;
    }
    // Hiding our own object from inside the routine would end the routine mid-step; update does it.
    timeUp_ = true;
    if (engine::alive(menu)) menu->ShowFailedDialog();
}

void ReverseTime::update() {
    if (timeUp_) gameObject().setActive(false);
}

} // namespace game
