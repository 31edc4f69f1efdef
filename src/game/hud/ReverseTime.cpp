#include "game/hud/ReverseTime.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/CSUtility.hpp"

namespace game {

void ReverseTime::start() {
    counter = 5;
    startRoutine(Count());
}

void ReverseTime::onEnable() {
    // Hidden with the HUD mid-count (a garage intro), the routine stopped: the count carries on from
    // where it was, rather than standing still with the offer open for ever.
    if (started() && !timeUp_ && counter > 0) startRoutine(Count());
}

bool ReverseTime::reviveVideoOnScreen() const {
    auto* facade = CSUtility::Instance();
    return facade && facade->AdShowingAtTheMoment && reviveVideoRequested && reviveVideoRequested();
}

engine::Routine ReverseTime::Count() {
    // Each second is counted from the start, so frame steps do not stretch the count.
    double due = double(engine::Time::realtimeSinceStartup());
    while (counter > 0) {
        if (timerTxt) timerTxt->text = std::to_string(counter);
        due += 1.0;
        co_await engine::until([due] { return double(engine::Time::realtimeSinceStartup()) >= due; });
        // The revive video holds the count; its reward arrives a frame after it closes.
        if (reviveVideoOnScreen()) {
            double heldFrom = double(engine::Time::realtimeSinceStartup());
            while (reviveVideoOnScreen()) co_await engine::nextFrame();
            co_await engine::nextFrame();
            co_await engine::nextFrame();
            due += double(engine::Time::realtimeSinceStartup()) - heldFrom;
        }
        counter -= 1;
    }
    // Hiding our own object from inside the routine would end the routine mid-step; update does it.
    timeUp_ = true;
    if (timeUp) timeUp();
}

void ReverseTime::update() {
    if (timeUp_) gameObject().setActive(false);
}

void ReverseTime::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("timerTxt", timerTxt);
}

} // namespace game
