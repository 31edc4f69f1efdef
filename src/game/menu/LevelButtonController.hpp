#pragma once
#include "engine/core/Component.hpp"
#include "game/shell/LevelRequest.hpp"

namespace engine {
class GameObject;
class Text;
class Wiring;
} // namespace engine

namespace game {

class MainMenuScript;

// A level button of a grid: pressable when its level is open, shows its stars once won, and starts
// that level.
class LevelButtonController : public engine::Component {
public:
    // The grid's mode and the button's level in it.
    PlayMode mode = PlayMode::None;
    int level = 1;
    int LevelNumber = 0;
    engine::Text* LevelText = nullptr;
    bool IsSmallLevel = false;
    bool IsMediumLevel = false;
    bool IsHighLevel = false;
    engine::GameObject* lockImg = nullptr;
    MainMenuScript* menu = nullptr;
    // The star slots of an open level, and the lit stars over them of a won one.
    engine::GameObject* starSlots = nullptr;
    engine::GameObject* stars = nullptr;

    void refreshLevel();
    void OnPlayPressed();
    void LoadGamePlay();

    void start() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void setPressable(bool on);
    void setFocusFirst(bool on);
};

} // namespace game
