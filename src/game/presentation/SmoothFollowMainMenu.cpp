#include "game/presentation/SmoothFollowMainMenu.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"

#include <algorithm>
#include <cmath>

namespace game {

float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

void SmoothFollowMainMenu::start() { localHeight = height; }

void SmoothFollowMainMenu::switchTarget() {
    if (target.empty()) target.push_back(extraTarget);
    else target[0] = extraTarget;
}

void SmoothFollowMainMenu::update() {
    if (target.empty()) return;
    switchTime += engine::Time::deltaTime();
    if (switchTime >= targetSwitchTime) {
        switchTime = 0.0f;
        targetIndex = (targetIndex + 1) % int(target.size());
    }
}

void SmoothFollowMainMenu::lateUpdate() {
    if (targetIndex >= int(target.size())) return;
    engine::Transform* t = target[size_t(targetIndex)];
    // An empty slot or a destroyed truck leaves the camera where it is until the timer moves on.
    if (!t || !engine::alive(&t->gameObject())) return;
    const float dt = engine::Time::deltaTime();
    const glm::vec3 targetPos = t->position();
    const float wantedHeading = t->eulerAngles().y;
    const float wantedHeight = targetPos.y + height;

    auto& me = transform();
    const float heading = lerpAngle(me.eulerAngles().y, wantedHeading, rotationDamping * dt);
    // The clamp stops a long frame from overshooting the wanted height.
    const float h = me.position().y + (wantedHeight - me.position().y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

    glm::vec3 pos = targetPos - engine::quatFromEuler({0.0f, heading, 0.0f}) * glm::vec3(0, 0, 1) * distance;
    pos.y = h;
    me.setPosition(pos);
    me.lookAt(targetPos);
}

void SmoothFollowMainMenu::requiredReferences(engine::Wiring& wiring) const {
    wiring.needAll("target", target)
        .need("extraTarget", extraTarget);
}

} // namespace game
