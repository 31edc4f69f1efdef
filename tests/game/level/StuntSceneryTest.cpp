// Each stunt course under a sky and in a country of its own: the land lies far below its decks, the
// high wire's pylons sink into a haze that hides the ground, and a turn is a road pad with kerbs.
#include "../SceneFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/level/build/StuntCourse.hpp"
#include "game/level/build/StuntScenery.hpp"
#include "game/level/data/StuntCourseData.hpp"

#include <set>
#include <tuple>

namespace game::testing {
namespace {

struct StuntSceneryTest : SceneFixture {
    std::optional<StuntCourseData> course(int level) {
        std::string error;
        auto data = StuntCourseData::load(StuntCourseData::pathOf(level), error);
        EXPECT_TRUE(data) << error;
        return data;
    }
    // The lowest point an object's meshes reach, in the world.
    static float bottomOf(engine::GameObject& o) {
        float y = 1e9f;
        for (auto* mf : o.getComponentsInChildren<engine::MeshFilter>(true)) {
            glm::vec3 p = mf->transform().transformPoint(mf->mesh->bounds().min);
            y = std::min(y, p.y);
        }
        return y;
    }
};

TEST_F(StuntSceneryTest, EveryCourseHasItsOwnSkyAndLandFarBelowItsDecks) {
    std::set<std::string> names;
    std::set<std::tuple<float, float, float>> horizons;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        auto sky = StuntScenery::sky(level);
        names.insert(sky->skyName);
        horizons.insert({sky->skyHorizon.r, sky->skyHorizon.g, sky->skyHorizon.b});
        EXPECT_GT(sky->fogEnd, 300.0f) << "the land far off shows through the haze";
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_GE(horizons.size(), 9u) << "and hardly two alike";

    open([&](engine::Scene& s) {
        for (int level : {1, 5, 9, 10}) StuntCourse::build(s, *course(level));
    });
    for (int level : {1, 5, 9, 10}) {
        SCOPED_TRACE(level);
        auto* root = scene().findByName("StuntLevel" + std::to_string(level));
        ASSERT_TRUE(root);
        auto* scenery = root->findDeep("Scenery");
        ASSERT_TRUE(scenery);
        auto* land = scenery->findDeep("Land");
        ASSERT_TRUE(land);
        float lowest = 0.0f;
        for (const auto& p : course(level)->layout()) lowest = std::min({lowest, p.entry.y, p.exit.y});
        EXPECT_LT(bottomOf(*scenery->findDeep("Ground")), lowest - 30.0f) << "the ground well under the lowest deck";
    }
    // The high wire: pylons from its decks down into a haze that lies over the ground.
    auto* wire = scene().findByName("StuntLevel9");
    auto* haze = wire->findDeep("Haze");
    auto* pylons = wire->findDeep("Pylons");
    ASSERT_TRUE(haze && pylons);
    EXPECT_LT(bottomOf(*pylons), haze->transform.position().y) << "the pylons sink into the haze";
    EXPECT_GT(haze->transform.position().y, bottomOf(*wire->findDeep("Ground")) + 20.0f);
    EXPECT_LT(haze->getComponent<engine::MeshRenderer>()->material->color.a, 1.0f) << "the haze is see-through";
    EXPECT_TRUE(scene().findByName("StuntLevel5")->findDeep("ChevronBoards")) << "boards at the switchbacks";
    EXPECT_TRUE(scene().findByName("StuntLevel1")->findDeep("Cones")) << "marker posts on the warm-up";
    EXPECT_TRUE(scene().findByName("StuntLevel10")->findDeep("GrandstandCrowd")) << "a crowd at the big one";
}

// The turn of the high wire was a pad striped yellow and black all over; it is road now, its two outer
// sides kerbed, and the way out left open.
TEST_F(StuntSceneryTest, ATurnIsARoadPadKerbedOnItsOuterSides) {
    auto data = course(9);
    open([&](engine::Scene& s) { StuntCourse::build(s, *data); });
    auto* root = scene().findByName("StuntLevel9");
    int n = 0;
    for (const auto& p : data->layout()) {
        ++n;
        if (p.piece.kind != StuntCourseData::Kind::Turn) continue;
        auto* pad = root->findDeep("Piece" + std::to_string(n));
        ASSERT_TRUE(pad);
        EXPECT_NE(pad->getComponent<engine::MeshRenderer>()->material->texture, "hazard");
        std::vector<glm::vec3> kerbs;
        for (auto* child : pad->getComponentsInChildren<engine::MeshRenderer>(true))
            if (child->gameObject().name == "Kerb") kerbs.push_back(child->transform().position());
        ASSERT_EQ(kerbs.size(), 2u);
        glm::vec3 in = glm::normalize(glm::vec3(p.centre.x - p.entry.x, 0, p.centre.z - p.entry.z));
        glm::vec3 out = glm::normalize(glm::vec3(p.exit.x - p.centre.x, 0, p.exit.z - p.centre.z));
        for (const glm::vec3& k : kerbs) {
            glm::vec3 from = glm::normalize(glm::vec3(k.x - p.centre.x, 0, k.z - p.centre.z));
            EXPECT_LT(glm::dot(from, -in), 0.5f) << "not across the way in";
            EXPECT_LT(glm::dot(from, out), 0.5f) << "nor across the way out";
        }
    }
}

} // namespace
} // namespace game::testing
