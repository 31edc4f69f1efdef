/*
 * Checks two helpers around the driving scenes: the crowd that swaps the texture of a shared
 * material, and the camera that orbits a target as the pointer drags. Each test builds a tiny
 * scene through open, advances it by seconds or steps, and reads the material or the camera
 * transform.
 */
#include "../SceneFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "game/presentation/AudienceController.hpp"
#include "game/presentation/CameraMovement.hpp"

#include <glm/gtc/quaternion.hpp>

namespace game::testing {
namespace {

using DrivingAids = SceneFixture;

TEST_F(DrivingAids, TheCrowdCyclesItsPicturesEveryHalfSecondFromTheSecond) {
    auto material = std::make_shared<engine::Material>();
    AudienceController* crowd = nullptr;
    open([&](engine::Scene& s) {
        crowd = s.createObject("Stands")->addComponent<AudienceController>();
        crowd->mAudienceTextures = {"crowd0", "crowd1", "crowd2"};
        crowd->mAudienceMaterial = material;
    });
    std::vector<std::string> seen;
    // Starting a quarter second in places each sample midway between two changes, so small timing
    // errors cannot alter the list. Seven samples show the wrap from crowd2 to crowd0 twice.
    run(0.25);
    for (int i = 0; i < 7; ++i) {
        seen.push_back(material->texture);
        run(0.5);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"crowd1", "crowd2", "crowd0", "crowd1", "crowd2", "crowd0", "crowd1"}));
}

TEST_F(DrivingAids, ACrowdOfOnePictureKeepsIt) {
    auto material = std::make_shared<engine::Material>();
    open([&](engine::Scene& s) {
        auto* crowd = s.createObject("Stands")->addComponent<AudienceController>();
        crowd->mAudienceTextures = {"crowd3"};
        crowd->mAudienceMaterial = material;
    });
    run(2.0);
    EXPECT_EQ(material->texture, "crowd3");
}

TEST_F(DrivingAids, HoldingWithoutMovingKeepsTheOrbitCameraBehindTheTarget) {
    CameraMovement* orbit = nullptr;
    open([&](engine::Scene& s) {
        auto* target = s.createObject("Truck");
        target->transform.setPosition({5, 1, 5});
        auto* camObj = s.createObject("OrbitCamera");
        camObj->transform.setRotation(engine::quatFromEuler({20, 90, 0}));
        orbit = camObj->addComponent<CameraMovement>();
        orbit->cam = camObj->addComponent<engine::Camera>();
        orbit->target = target;
    });
    engine::Input::setPointer({0.3f, 0.5f}, true);
    // The pointer is down but still, so the angles must stay as laid out while the camera moves to
    // 15 units from the target.
    step(3);
    auto& t = orbit->cam->transform();
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(5, 1, 5)), 15.0f, 1e-4f);
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().x, 20.0f, 1e-3f) << "the pitch is kept";
    // A drag of a quarter of the screen to the right turns it 45 degrees clockwise seen from above.
    engine::Input::setPointer({0.55f, 0.2f}, true);
    step(1);
    // The pointer went from 0.3 to 0.55, a quarter of the width worth 45 degrees, so the yaw goes
    // from 90 to 135.
    EXPECT_NEAR(t.eulerAngles().y, 135.0f, 1e-3f);
    // Pointer state is global, so the press is released before another test begins.
    engine::Input::setPointer({0.55f, 0.2f}, false);
}

} // namespace
} // namespace game::testing
