#pragma once
#include <glm/glm.hpp>

#include <cstddef>

namespace engine {
class GameObject;
}

namespace game {
class StuntCourse;
}

namespace vehicle {
class TruckController;
}

namespace app {

// How the bot drives a stunt course: it follows the course's centre line, looking a little ahead to
// steer, and holds the speed the course asks for at each point (the take-off speed of a jump, corner
// speed on a turn pad), braking for slower points in time. It writes the truck's inputs as a player's
// pedals and wheel would; it takes over the truck the first time it drives it.
class StuntDriver {
public:
    // One step, before a frame: steer, gas and brake for `truck` on `course`.
    void drive(engine::GameObject& truck, const game::StuntCourse& course);
    // Forget the course (a new level).
    void reset();

    // Where in each jump's take-off window the bot aims: 0 the slowest sound take-off, 1 the fastest.
    float takeOffBias = 0.5f;
    // The share of the course's speeds the bot holds on its straights, turns and ramps (a jump's
    // approach follows takeOffBias instead).
    float pace = 1.0f;

    float topSpeed() const { return topSpeed_; }
    // The point of the plan being driven towards.
    size_t point() const { return point_; }

    // Comfortable braking, m/s², when slowing for a point ahead.
    static constexpr float kBraking = 5.0f;

private:
    float targetSpeed(glm::vec3 at, const game::StuntCourse& course) const;
    glm::vec3 lookAhead(glm::vec3 at, float distance, const game::StuntCourse& course) const;

    size_t point_ = 0;
    float topSpeed_ = 0.0f;
};

} // namespace app
