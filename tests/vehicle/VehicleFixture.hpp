/*
 * Gives each test an engine of its own: the runtime is reset before the scene is loaded and again
 * after the test, so that nothing built in one test reaches the next.
 */
#pragma once
// An arena floor with walls on a fresh runtime, and trucks of the package placed on it.
#include "engine/core/GameObject.hpp"
#include "support/ArenaBench.hpp"
#include "support/TestScene.hpp"
#include "vehicle/TruckModels.hpp"

#include <gtest/gtest.h>

namespace vehicle::testing {

class VehicleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetEngine();
        scene = &testing_support::loadTestScene();
        testing_support::buildArenaFloor(*scene, arenaHalf);
    }
    void TearDown() override { testing_support::resetEngine(); }

    TruckParts spawn(TruckRole role, const TruckLook& look, glm::vec3 pos = {0, 0.3f, -30},
                     glm::quat rot = glm::quat(1, 0, 0, 0)) {
        TruckParts parts;
        // The builder fills `parts` through its reference capture while instantiate runs, so the
        // result describes objects that are already in the scene.
        scene->instantiate(engine::Prefab{"Truck", [&](engine::GameObject& root) { parts = TruckModels::build(root, look, role); }},
                           pos, rot);
        return parts;
    }

    float arenaHalf = 60.0f;
    engine::Scene* scene = nullptr;
};

} // namespace vehicle::testing
