#pragma once
// An arena level of the real game split for two: the level's own truck in seat 1 on the scene's main
// camera, a second player truck beside it in seat 2, each seat with its camera and HUD (SeatView), and
// the one-player HUD's widgets (which SeatView replaces) hidden. For tests and benches.
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/scenes/SeatView.hpp"
#include "vehicle/TruckController.hpp"

#include <array>
#include <vector>

namespace testing_support {

struct TwoSeatArena {
    std::vector<game::SeatView> seats;
    std::array<engine::GameObject*, 2> trucks{};
};

// On the "GamePlay" scene once it is loaded (its player truck spawned), before its first frame.
inline TwoSeatArena seatTwoPlayers(engine::Scene& scene, game::SplitLayout layout) {
    TwoSeatArena out;
    out.trucks[0] = scene.findWithTag("Player");
    auto* hud = scene.findByName("HUD");
    if (auto* play = hud ? hud->find("gamePlayUI") : nullptr)
        for (auto* child : play->children()) child->setActive(false);
    const auto& first = out.trucks[0]->transform;
    out.trucks[1] = scene.instantiate(game::LevelTrucks::player(1), first.position() + first.rotation() * glm::vec3(7.0f, 0.0f, 0.0f),
                                      first.rotation());
    out.seats = game::SeatView::buildAll(scene, hud, 2, layout, scene.findWithTag("MainCamera"));
    for (int i = 0; i < 2; ++i) out.seats[size_t(i)].seatTruck(*out.trucks[size_t(i)]);
    return out;
}

} // namespace testing_support
