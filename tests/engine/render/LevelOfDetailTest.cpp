// An object keeps its detail while any camera that draws sees it big: in a split screen the truck
// beside player 2 is detailed in player 2's half however far player 1 is.
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LevelOfDetail.hpp"

using namespace engine;

namespace {

TEST_F(RenderFixture, DetailFollowsTheCameraTheObjectLooksBiggestIn) {
    LevelOfDetail* lod = nullptr;
    Camera* far = nullptr;
    Camera* near = nullptr;
    load([&](Scene& s) {
        lod = s.createObject("Truck")->addComponent<LevelOfDetail>();
        auto camera = [&s](const char* name, float z) {
            auto* o = s.createObject(name);
            o->transform.localPosition = {0, 0, z};
            return o->addComponent<Camera>();
        };
        far = camera("Player1Camera", -200.0f);
        near = camera("Player2Camera", -8.0f);
    });
    run(0.1f);
    EXPECT_EQ(lod->band(), LevelOfDetail::Band::Near) << "near player 2's camera";
    near->setEnabled(false);
    run(0.1f);
    EXPECT_EQ(lod->band(), LevelOfDetail::Band::Far) << "only player 1's, far away";
    far->setEnabled(false);
    run(0.1f);
    EXPECT_EQ(lod->band(), LevelOfDetail::Band::Near) << "with no camera drawing, the detailed ones";
}

} // namespace
