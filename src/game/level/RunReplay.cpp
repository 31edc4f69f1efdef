#include "game/level/RunReplay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/Camera.hpp"
#include "game/level/CourseRun.hpp"
#include "game/level/GhostTruck.hpp"
#include "vehicle/ChaseCamera.hpp"

#include <algorithm>

namespace game {

void RunReplay::play() {
    if (playing_ || !engine::alive(run) || !run->finished() || run->recording()->steps.empty()) return;
    if (!engine::alive(truck_)) truck_ = GhostTruck::build(scene(), run->recording(), truckLook, false);
    routine_ = startRoutine(Play());
}

engine::Routine RunReplay::Play() {
    playing_ = true;
    player_ = engine::findWithTag("Player");
    engine::show(dialog, false);
    engine::show(controls, false);
    engine::show(caption, true);
    if (engine::alive(player_)) player_->setActive(false);
    truck_->gameObject().setActive(true);
    truck_->showAt(0);
    if (engine::alive(chase)) {
        chase->target = &truck_->gameObject();
        chase->snap();
    }
    const size_t steps = run->recording()->steps.size();
    const float stepSeconds = run->recording()->stepSeconds;
    const size_t shotSteps = size_t(kShotSeconds / stepSeconds);
    double played = 0.0;
    for (size_t step = 0; step <= steps;) {
        // A new shot every few seconds: behind the truck, then from beside the track ahead of it.
        const bool side = (step / shotSteps) % 2 == 1;
        if (side != trackside_ || (side && step % shotSteps == 0)) {
            trackside_ = side;
            if (engine::alive(chase)) chase->setEnabled(!side);
            if (side) placeTrackside(step);
            if (!side && engine::alive(chase)) chase->snap();
        }
        truck_->showAt(step);
        if (trackside_ && engine::alive(chase)) chase->transform().lookAt(truck_->transform().position() + glm::vec3(0, 1.0f, 0));
        co_await engine::nextFrame();
        played += engine::Time::deltaTime();
        step = std::min(steps, size_t(played / stepSeconds));
        if (step == steps && played / stepSeconds > double(steps) + kHoldSeconds / stepSeconds) break;
    }
    end();
}

void RunReplay::placeTrackside(size_t step) {
    if (!engine::alive(chase)) return;
    const auto& poses = run->recording()->steps;
    const size_t ahead = std::min(poses.size() - 1, step + size_t(kTracksideAhead / run->recording()->stepSeconds));
    const auto& there = poses[ahead];
    glm::vec3 forward = there.rotation * glm::vec3(0, 0, 1);
    forward.y = 0.0f;
    forward = glm::length(forward) > 0.1f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 side(forward.z, 0.0f, -forward.x);
    chase->transform().setPosition(there.position + side * kTracksideSide + glm::vec3(0, kTracksideUp, 0));
}

void RunReplay::end() {
    playing_ = false;
    trackside_ = false;
    if (engine::alive(truck_)) truck_->gameObject().setActive(false);
    if (engine::alive(player_)) player_->setActive(true);
    if (engine::alive(chase)) {
        chase->setEnabled(true);
        chase->target = player_;
        chase->snap();
    }
    engine::show(caption, false);
    engine::show(controls, true);
    engine::show(dialog, true);
}

void RunReplay::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("run", run)
        .need("chase", chase)
        .need("dialog", dialog)
        .need("controls", controls)
        .need("caption", caption);
}

} // namespace game
