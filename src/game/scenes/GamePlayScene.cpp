// Placeholder arena scene until level play lands: the level loader and a home button.
#include "engine/core/SceneManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelLoader.hpp"

namespace game {

namespace {
void placeholderGameplay(engine::Scene& scene, bool stunt) {
    auto* loader = scene.createObject("LevelLoader");
    auto* ll = loader->addComponent<LevelLoader>();
    for (int i = 1; i <= 10; ++i) {
        if (stunt) {
            auto* course = scene.createObject("StuntLevel" + std::to_string(i));
            course->setActive(false);
            ll->levelsArray.push_back({engine::Prefab{}, course});
        } else {
            ll->levelsArray.push_back({engine::Prefab{"ArenaLevel" + std::to_string(i), [](engine::GameObject&) {}}, nullptr});
        }
    }
    auto* c = ui::canvas(scene, "HUD");
    ui::button(c, "OnHomePressed", {{1.0f, 1.0f}, {-20, -20}, {200, 70}}, "HOME", ui::ButtonStyle::Secondary, [] {
        Constant::CurrentScene = Constant::HomeScreen;
        engine::SceneManager::loadScene(Constant::LoadingScreen);
    });
}
} // namespace

void buildGamePlayScene(engine::Scene& scene) { placeholderGameplay(scene, false); }
void buildGamePlayStuntScene(engine::Scene& scene) { placeholderGameplay(scene, true); }
void buildGamePlayFreeScene(engine::Scene& scene) { placeholderGameplay(scene, false); }

} // namespace game
