// An opponent's health bar seen from the main camera at 2, 10 and 60 metres: never wider on screen
// than its cap, shrinking with distance, square to the picture whatever the truck's tilt, its fill
// kept to the left end.
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "VehicleFixture.hpp"
#include "support/TestScene.hpp"
#include "vehicle/OverheadBar.hpp"
#include "vehicle/TruckModels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace vehicle;

namespace {

constexpr float kWidth = 1280.0f, kHeight = 720.0f;

struct ScreenBox {
    std::array<glm::vec2, 4> corners; // the face towards the viewer: bottom left, bottom right, top left, top right
    float width() const { return corners[1].x - corners[0].x; }
    float height() const { return corners[2].y - corners[0].y; }
};

class OverheadBarTest : public vehicle::testing::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        scene->beginBatch();
        auto* o = scene->createObject("MainCamera");
        o->tag = "MainCamera";
        camera = o->addComponent<engine::Camera>();
        scene->endBatch();
    }
    // The near face of the box round vertices [begin, end) of the bar's mesh, in pixels from the
    // picture's bottom left.
    ScreenBox project(engine::GameObject& frame, size_t begin, size_t end) const {
        const auto& vertices = frame.getComponent<engine::MeshFilter>()->mesh->vertices;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (size_t i = begin; i < end; ++i) {
            lo = glm::min(lo, vertices[i]);
            hi = glm::max(hi, vertices[i]);
        }
        glm::mat4 clip = camera->projectionMatrix(kWidth / kHeight) * camera->viewMatrix() * frame.transform.worldMatrix();
        ScreenBox box;
        int i = 0;
        for (float y : {lo.y, hi.y})
            for (float z : {lo.z, hi.z}) {
                glm::vec4 p = clip * glm::vec4(hi.x, y, z, 1.0f);
                box.corners[size_t(i++)] = {(p.x / p.w * 0.5f + 0.5f) * kWidth, (p.y / p.w * 0.5f + 0.5f) * kHeight};
            }
        return box;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(OverheadBarTest, StaysSmallAndSquareOnScreenNearAndFar) {
    // Yawed, rolled and pitched, as after a hit; the camera looks down on it a little.
    glm::quat tilt = engine::quatFromEuler({15.0f, 35.0f, 25.0f});
    TruckParts t = spawn(TruckRole::Opponent, TruckModels::opponentLook(0), {0, 0.3f, 0}, tilt);
    engine::GameObject* frame = t.healthBar->parent();
    auto* bar = frame->getComponent<OverheadBar>();
    ASSERT_NE(bar, nullptr);
    const size_t fillAt = bar->fillBegin(), end = frame->getComponent<engine::MeshFilter>()->mesh->vertices.size();
    const glm::vec3 over = t.root->transform.position() + glm::vec3(0, bar->height, 0);

    float widths[3];
    const float distances[] = {2.0f, 10.0f, 60.0f};
    for (int k = 0; k < 3; ++k) {
        const float d = distances[k];
        SCOPED_TRACE(std::to_string(d) + " m");
        camera->transform().setPosition(over + glm::vec3(0.3f * d, 0.25f * d, -d));
        camera->transform().lookAt(over);
        testing_support::runFor(1.0f / 60.0f); // the bar turns and scales in the frame's late update
        ScreenBox box = project(*frame, 0, fillAt);
        widths[k] = box.width();
        EXPECT_LE(box.width(), bar->maxShare * kHeight + 0.5f) << "never wider than its cap";
        EXPECT_GE(box.width(), bar->minShare * kHeight - 0.5f) << "still readable far off";
        EXPECT_NEAR(box.width() / box.height(), 3.1f / 0.5f, 0.05f) << "not stretched";
        EXPECT_NEAR(box.corners[0].y, box.corners[1].y, 0.2f) << "level: bottom edge";
        EXPECT_NEAR(box.corners[2].y, box.corners[3].y, 0.2f) << "level: top edge";
        EXPECT_NEAR(box.corners[0].x, box.corners[2].x, 0.2f) << "upright: left edge";
        EXPECT_NEAR(box.corners[1].x, box.corners[3].x, 0.2f) << "upright: right edge";
        glm::vec2 centre = (box.corners[0] + box.corners[3]) * 0.5f;
        EXPECT_NEAR(centre.x, kWidth * 0.5f, 1.0f) << "straight over the truck, whatever its tilt";
    }
    EXPECT_GT(widths[0], widths[1] * 1.05f) << "smaller at 10 m than at 2 m";
    EXPECT_GT(widths[1], widths[2] * 1.5f) << "and smaller still at 60 m";

    // Half the health left: the fill starts where the frame does and reaches half way along it.
    t.healthBar->transform.localScale.z = 0.5f;
    testing_support::runFor(1.0f / 60.0f);
    ScreenBox frameBox = project(*frame, 0, fillAt), fill = project(*frame, fillAt, end);
    // The fill stands out of its frame on the side that faces the camera.
    const auto& vertices = frame->getComponent<engine::MeshFilter>()->mesh->vertices;
    float frameFront = -1e9f, fillFront = -1e9f;
    for (size_t i = 0; i < end; ++i) (i < fillAt ? frameFront : fillFront) = std::max(i < fillAt ? frameFront : fillFront, vertices[i].x);
    EXPECT_GT(fillFront, frameFront);
    const glm::vec3 toEye = camera->transform().position() - frame->transform.position();
    EXPECT_GT(glm::dot(frame->transform.transformDirection({1, 0, 0}), toEye), 0.0f) << "local x towards the viewer";
    EXPECT_NEAR(fill.corners[0].x, frameBox.corners[0].x, frameBox.width() * 0.03f);
    EXPECT_NEAR(fill.width(), frameBox.width() * 0.5f * 3.0f / 3.1f, frameBox.width() * 0.02f);
    EXPECT_EQ(frame->getComponentsInChildren<engine::MeshRenderer>().size(), 1u) << "frame and fill in one draw";
}

} // namespace
