#pragma once
#include "engine/core/Component.hpp"

#include <functional>

namespace engine {
class Wiring;
}

namespace game {

class MainMenuScript;

// The lock overlay over a level button: shown while the level is closed; pressing the overlay of the
// next level to open offers it through the menu's unlock dialog.
class LockedButtonController : public engine::Component {
public:
    int level = 1;
    int LevelNumber = 0;
    bool IsSmallLevel = false;
    bool IsMediumLevel = false;
    bool IsHighLevel = false;
    MainMenuScript* menu = nullptr;
    std::function<void()> LevelUnlock;

    void refreshLevel();
    void OnLockedPressed();
    void UnlockLevel();

    void start() override;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
