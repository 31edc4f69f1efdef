// The repair control in a real arena level, pressed through the input path (R, the key the button
// answers): it pulls the player truck's dents back out over the next seconds and leaves its health as
// it was, which is all a repair is meant to do.
#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/render/MeshFilter.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/shell/LevelRequest.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/TruckController.hpp"

#include <algorithm>

namespace {

struct RepairButton : GameFixture {};

// The furthest any vertex of the truck's dentable meshes is from where it was.
float furthestMove(const vehicle::TruckController& truck, const std::vector<std::vector<glm::vec3>>& was) {
    float most = 0.0f;
    for (size_t m = 0; m < truck.deformableMeshFilters.size(); ++m) {
        const auto& now = truck.deformableMeshFilters[m]->mesh->vertices;
        for (size_t i = 0; i < now.size() && i < was[m].size(); ++i) most = std::max(most, glm::distance(now[i], was[m][i]));
    }
    return most;
}

TEST_F(RepairButton, RTakesTheDentsOutAndLeavesTheHealthAlone) {
    game::LevelRequest::submit({game::PlayMode::Arena, 2});
    load("GamePlay");
    auto* hud = engine::findObjectOfType<game::GamePlayHud>();
    ASSERT_NE(hud, nullptr);
    for (int i = 0; i < 600 && !hud->Objectivedialog->activeInHierarchy(); ++i) frames(1);
    hud->CloseObjectiveDialog();
    // The opponents on the floor kept out of it for the few seconds the repair takes: their hits
    // would dent and hurt the truck meanwhile.
    for (auto* opponent : engine::findAllWithTag("Enemy")) opponent->setActive(false);
    seconds(0.5f);
    auto* player = engine::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* truck = player->getComponent<vehicle::TruckController>();
    auto* health = player->getComponent<game::HealthScript>();
    ASSERT_TRUE(truck && health);
    ASSERT_FALSE(truck->deformableMeshFilters.empty());

    std::vector<std::vector<glm::vec3>> undented;
    for (auto* mf : truck->deformableMeshFilters) undented.push_back(mf->mesh->vertices);
    // A hard knock on the first body mesh, where one of its vertices is.
    auto* body = truck->deformableMeshFilters.front();
    engine::Collision knock;
    knock.relativeVelocity = {-25, 0, 0};
    knock.contacts.push_back({body->transform().transformPoint(body->mesh->vertices.front()), {-1, 0, 0}, 0.0f, nullptr, nullptr});
    truck->onCollisionEnter(knock);
    ASSERT_GT(furthestMove(*truck, undented), 0.05f) << "the knock left a dent";
    health->currentHealth = health->currentHealth * 0.5f;
    const float hurt = health->currentHealth;

    engine::Input::setKey(engine::Key::R, true);
    frames(1);
    engine::Input::setKey(engine::Key::R, false);
    frames(1);
    EXPECT_TRUE(truck->isRepairing());
    seconds(3.0f);
    EXPECT_FALSE(truck->isRepairing()) << "done";
    EXPECT_LT(furthestMove(*truck, undented), 0.01f) << "the dent is out";
    EXPECT_FLOAT_EQ(health->currentHealth, hurt) << "a repair mends the body, not the health";
}

} // namespace
