#pragma once

namespace engine {
class Scene;
}

namespace game {
class AnimationHandler;
class MainMenuScript;
class TimeManagement;
} // namespace game

namespace game::mainmenu {

// What the menu's screen builders share while the menu scene is built.
struct MenuBuild {
    engine::Scene* scene = nullptr;
    MainMenuScript* mms = nullptr;
    AnimationHandler* anim = nullptr;
    TimeManagement* clock = nullptr;
};

} // namespace game::mainmenu
