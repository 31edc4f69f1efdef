#include "app/StuntDriver.hpp"

#include "engine/core/GameObject.hpp"
#include "game/level/build/StuntCourse.hpp"
#include "vehicle/TruckController.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// The course's line: the start (the world origin) and then every point of its plan.
glm::vec3 lineAt(const game::StuntCourse& course, size_t i) { return i == 0 ? glm::vec3(0.0f) : course.drivingPlan[i - 1].at; }

// Where `at` falls along the segment from a to b: 0 at a, 1 at b.
float along(glm::vec2 a, glm::vec2 b, glm::vec2 at) {
    glm::vec2 d = b - a;
    float len2 = glm::dot(d, d);
    return len2 > 1e-6f ? glm::dot(at - a, d) / len2 : 1.0f;
}

float headingOf(glm::vec2 d) { return std::atan2(d.x, d.y); } // radians, positive to the right of +z
} // namespace

void StuntDriver::reset() {
    point_ = 0;
    topSpeed_ = 0.0f;
}

glm::vec3 StuntDriver::lookAhead(glm::vec3 at, float distance, const game::StuntCourse& course) const {
    const size_t n = course.drivingPlan.size() + 1;
    glm::vec2 a = flat(lineAt(course, point_ - 1)), b = flat(lineAt(course, point_));
    float t = std::clamp(along(a, b, flat(at)), 0.0f, 1.0f);
    glm::vec2 from = a + (b - a) * t;
    for (size_t i = point_; i < n; ++i) {
        glm::vec2 to = flat(lineAt(course, i));
        float left = glm::distance(from, to);
        if (left >= distance) {
            glm::vec2 p = from + (to - from) * (distance / left);
            return {p.x, at.y, p.y};
        }
        distance -= left;
        from = to;
    }
    return {from.x, at.y, from.y};
}

float StuntDriver::targetSpeed(glm::vec3 at, const game::StuntCourse& course) const {
    // The slowest speed any point ahead asks for, eased by how far away it is at a comfortable braking.
    float best = 1e9f, distance = glm::distance(flat(at), flat(lineAt(course, point_)));
    for (size_t i = point_; i <= course.drivingPlan.size() && distance < 250.0f; ++i) {
        const auto& p = course.drivingPlan[i - 1];
        const bool jump = p.high > p.low;
        float v = (jump ? p.low + (p.high - p.low) * takeOffBias : p.speed * pace) / 3.6f;
        best = std::min(best, std::sqrt(v * v + 2.0f * kBraking * distance) * 3.6f);
        if (i < course.drivingPlan.size()) distance += glm::distance(flat(lineAt(course, i)), flat(lineAt(course, i + 1)));
    }
    return best;
}

void StuntDriver::drive(engine::GameObject& truck, const game::StuntCourse& course) {
    auto* controller = truck.getComponent<vehicle::TruckController>();
    if (!controller || course.drivingPlan.empty()) return;
    // A truck not yet taken over is a fresh one (the course started over): drive from the start.
    if (!controller->externalController) reset();
    controller->externalController = true;
    controller->direction = vehicle::DriveDirection::Forward;
    const glm::vec3 at = truck.transform.position();
    const float kmh = controller->forwardSpeed();
    topSpeed_ = std::max(topSpeed_, kmh);

    // Move on once the truck has passed the end of the segment it was on.
    const size_t n = course.drivingPlan.size() + 1;
    if (point_ == 0) point_ = 1;
    while (point_ + 1 < n && along(flat(lineAt(course, point_ - 1)), flat(lineAt(course, point_)), flat(at)) >= 1.0f) ++point_;

    bool grounded = false;
    for (int w = 0; w < 4; ++w) grounded |= controller->wheelGrounded(w);
    // Steer for a point a little down the line: further ahead the faster the truck goes.
    glm::vec3 aim = lookAhead(at, 5.0f + std::max(kmh, 0.0f) / 3.6f * 0.45f, course);
    glm::vec2 to = flat(aim - at), facing = flat(truck.transform.forward());
    float error = headingOf(to) - headingOf(facing);
    error = std::atan2(std::sin(error), std::cos(error));
    controller->steerInput = grounded ? std::clamp(glm::degrees(error) / 20.0f, -1.0f, 1.0f) : 0.0f;

    float wanted = targetSpeed(at, course), gap = wanted - kmh;
    if (gap > 2.0f) {
        controller->gasInput = std::clamp(gap / 10.0f, 0.3f, 1.0f);
        controller->brakeInput = 0.0f;
    } else if (gap < -4.0f) {
        controller->gasInput = 0.0f;
        controller->brakeInput = std::clamp(-gap / 15.0f, 0.2f, 1.0f);
    } else {
        controller->gasInput = 0.25f;
        controller->brakeInput = 0.0f;
    }
    controller->handbrakeInput = 0.0f;
}

} // namespace app
