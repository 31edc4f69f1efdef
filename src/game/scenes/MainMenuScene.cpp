// Placeholder main menu until the menu lands: one button that starts arena level 1.
#include "engine/core/SceneManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/shell/Constant.hpp"

namespace game {

void buildMainMenuScene(engine::Scene& scene) {
    auto* c = ui::canvas(scene, "menuCanvas");
    ui::label(c, "Logo", {{0.5f, 0.75f}, {0, 0}, {800, 120}}, "BRAKESTORM", 72, true);
    ui::button(c, "loadGameplayScene", {{0.5f, 0.4f}, {0, 0}, {320, 90}}, "PLAY", ui::ButtonStyle::Primary, [] {
        Constant::ModSelection = Constant::EpisodeArena;
        Constant::Selected_Level = 1;
        Constant::CurrentScene = Constant::GameplayScreen;
        engine::SceneManager::loadScene(Constant::LoadingScreen);
    });
}

} // namespace game
