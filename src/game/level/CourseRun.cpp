#include "game/level/CourseRun.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/GhostTruck.hpp"
#include "game/presentation/MedalColour.hpp"
#include "vehicle/TruckController.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

std::string CourseRun::clockText(float seconds) {
    const long hundredths = std::lround(std::max(0.0f, seconds) * 100.0f);
    return fmt::format("{}:{:02d}.{:02d}", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
}

float CourseRun::seconds() const { return recording_->seconds(); }

void CourseRun::start() {
    recording_->course = course;
    recording_->stepSeconds = engine::Time::fixedDeltaTime();
    auto* player = engine::findWithTag("Player");
    auto* truck = player ? player->getComponent<vehicle::TruckController>() : nullptr;
    if (!truck) return;
    truck->stepTaken = [this, truck](const vehicle::TruckController::StepInputs& in) {
        if (!finished() && steps() < GhostRun::kMaxSteps) record(*truck, in);
    };
    std::string error;
    auto best = GhostRun::load(course, recording_->stepSeconds, error);
    if (!error.empty()) {
        ghostRefusal_ = error + "; racing without a ghost";
        engine::logWarning(ghostRefusal_);
    }
    if (best) {
        ghost_ = GhostTruck::build(scene(), std::make_shared<const GhostRun>(std::move(*best)), truckLook, true);
        ghost_->gameObject().setActive(true);
    }
}

void CourseRun::record(const vehicle::TruckController& truck, const vehicle::TruckController::StepInputs& in) {
    recording_->steps.push_back({in.gas, in.brake, in.steer, in.handbrake, in.reverse, in.flipped, truck.transform().position(),
                                 truck.transform().rotation()});
}

void CourseRun::update() {
    if (clock) clock->text = clockText(seconds());
    if (engine::alive(ghost_)) ghost_->showAt(steps());
}

void CourseRun::finish() {
    if (finished()) return;
    if (auto* player = engine::findWithTag("Player")) {
        recording_->finishPosition = player->transform.position();
        recording_->finishRotation = player->transform.rotation();
    }
    const float time = seconds();
    finish_ = StuntRecords::save(course, time, par.medalFor(time));
    if (finish_->newBest && !recording_->steps.empty()) {
        std::string error;
        if (!recording_->save(error)) engine::logWarning("the ghost of the best run is not kept: " + error);
    }
    engine::log(fmt::format("course {} finished in {} ({}), best {}", course, clockText(time), medalName(finish_->medal),
                            clockText(finish_->bestSeconds)));
    show();
}

void CourseRun::show() {
    const auto& f = *finish_;
    if (clock) clock->text = clockText(f.seconds);
    if (resultTime) resultTime->text = "TIME  " + clockText(f.seconds);
    if (resultBest) resultBest->text = f.newBest ? "NEW BEST!" : "BEST  " + clockText(f.bestSeconds);
    if (resultMedal) {
        resultMedal->text = std::string(medalName(f.medal));
        if (f.bonus > 0) resultMedal->text += fmt::format("  +{} BONUS", f.bonus);
        resultMedal->color = ui::medalColour(f.medal);
    }
    if (medalBadge) medalBadge->color = ui::medalColour(f.medal);
}

void CourseRun::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("clock", clock)
        .need("resultTime", resultTime)
        .need("resultMedal", resultMedal)
        .need("resultBest", resultBest)
        .need("medalBadge", medalBadge);
}

} // namespace game
