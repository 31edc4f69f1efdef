#pragma once

namespace engine {
class Scene;
}

namespace game {
class AnimationHandler;
class CarSelectionScript;
class CharacterSelectionScript;
class MainMenuScript;
class SoundManager;
} // namespace game

namespace game::mainmenu {

// What the menu's screen builders share while the menu scene is built.
struct MenuBuild {
    engine::Scene* scene = nullptr;
    MainMenuScript* mms = nullptr;
    AnimationHandler* anim = nullptr;
    SoundManager* sound = nullptr;
    CarSelectionScript* trucks = nullptr;
    CharacterSelectionScript* drivers = nullptr;
};

} // namespace game::mainmenu
