#pragma once
#include "engine/core/Component.hpp"
#include "vehicle/SeeThrough.hpp"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace vehicle {

class TruckController;

// Follows a truck from behind and above with the fight ahead in the picture: the truck sits low, the
// camera looks past it at a point ahead, and rises and turns towards the nearest opponent in front so
// that the truck never hides it. Before a wall or a solid prop it pulls in and climbs rather than end
// inside or behind it; trucks and loose props between it and the truck are drawn see-through while
// they are in the way. Once the truck is a wreck (`frameWreck`) it circles it from a height, lit.
class ChaseCamera : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    // Objects with this tag are the opponents it keeps in view.
    std::string opponentTag = "Enemy";
    float distance = 9.5f;     // behind the truck, at a standstill
    float speedDistance = 1.5f; // and this much further at full speed
    float height = 3.8f;
    float lookAhead = 10.0f; // the point looked at, ahead of the truck, keeps it low in the picture
    float lookHeight = 1.0f;
    float heightDamping = 3.0f;
    float rotationDamping = 3.5f;
    // An opponent this near ahead is kept in view, the camera up to `fightHeight` higher when it is at
    // the bumper so that it shows over the truck.
    float fightRange = 25.0f;
    float fightHeight = 3.6f;
    // Wider view at speed.
    float baseFieldOfView = 60.0f;
    float speedFieldOfView = 12.0f;

    // Takes the object tagged "Player" when the camera has no target yet.
    void SetCameraTarget();
    // Jumps behind the target at once (after a spawn or a cut).
    void snap();
    // Shakes the view by up to `metres`, dying away over `seconds`; a stronger shake replaces a weaker one.
    void shake(float metres, float seconds);
    float shakeAmount() const { return shakeTime_ > 0.0f && shakeLength_ > 0.0f ? shakeStrength_ * shakeTime_ / shakeLength_ : 0.0f; }
    // Rises over the target's wreck and circles it under a light of its own; `follow` goes back behind.
    void frameWreck();
    void follow();
    bool framingWreck() const { return wreckView_; }

    // The nearest opponent within `fightRange` in front of the target (in a cone of 50 degrees either
    // side of its heading), or null.
    TruckController* opponentAhead() const;
    const SeeThrough& seeThrough() const { return seeThrough_; }

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void chase(float dt);
    void circleWreck(float dt);
    // The nearest point on the line from `focus` towards `wanted` that stands clear of walls and solid props.
    glm::vec3 clearOf(const glm::vec3& focus, const glm::vec3& wanted) const;
    bool blocked(const glm::vec3& focus, const glm::vec3& at) const;
    float roomBehind(const glm::vec3& focus, float want) const;
    void fadeWhatIsInTheWay(const glm::vec3& eye, const glm::vec3& look);
    void place(glm::vec3 eye, glm::vec3 focus, float dt);

    float heading_ = 0.0f;
    float height_ = 0.0f;
    float reach_ = 1.0f;     // share of the full distance behind, less while pulled in
    float fight_ = 0.0f;     // 0..1, eased: how much the opponent ahead steers the view
    glm::vec3 fightAt_{0.0f}; // where that opponent was last seen
    bool placed_ = false;
    bool wreckView_ = false;
    float wreckTurn_ = 0.0f;
    engine::GameObject* wreckLight_ = nullptr;
    float shakeStrength_ = 0.0f;
    float shakeTime_ = 0.0f;
    float shakeLength_ = 0.0f;
    float shakePhase_ = 0.0f;
    SeeThrough seeThrough_;
};

} // namespace vehicle
