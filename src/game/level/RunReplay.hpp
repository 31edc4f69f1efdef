#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
class Wiring;
}

namespace vehicle {
class ChaseCamera;
}

namespace game {

class CourseRun;
class GhostTruck;

// After the finish, REPLAY plays the run just driven: a solid truck follows the recorded poses step for
// step in game time while the view cuts between the chase camera behind it and a trackside camera
// ahead of it that turns to watch it pass; the player's truck, the driving controls and the dialog make
// way for it and come back when it is over the line.
class RunReplay : public engine::Component {
public:
    CourseRun* run = nullptr;
    vehicle::ChaseCamera* chase = nullptr;
    // What makes way for the replay: the finish dialog and the driving controls.
    engine::GameObject* dialog = nullptr;
    engine::GameObject* controls = nullptr;
    // The caption shown while it plays.
    engine::GameObject* caption = nullptr;
    int truckLook = 0;

    void play();
    bool playing() const { return playing_; }
    // Which camera shows the replay now.
    bool trackside() const { return trackside_; }

    // Seconds of each camera's shot, and the trackside camera's place: this far ahead along the run,
    // this far to the side and up.
    static constexpr float kShotSeconds = 3.0f;
    static constexpr float kTracksideAhead = 2.5f; // seconds of the run
    static constexpr float kTracksideSide = 9.0f, kTracksideUp = 3.0f;
    // The replay holds on the truck over the line this long before the dialog comes back.
    static constexpr float kHoldSeconds = 1.5f;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine Play();
    void placeTrackside(size_t step);
    void end();

    GhostTruck* truck_ = nullptr;
    engine::GameObject* player_ = nullptr;
    bool playing_ = false;
    bool trackside_ = false;
    int routine_ = 0;
};

} // namespace game
