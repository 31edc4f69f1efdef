#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

#include <string>

namespace engine {
class Text;
class Wiring;
}

namespace game {

class GamePlayHud;

// The level's story line for levels that open without an objective dialog (the later arena levels and
// the stunt courses): shown under the title as play starts, then faded out. It never holds the game.
class StoryCaption : public engine::Component {
public:
    engine::Text* label = nullptr;
    // The HUD of the level whose story it is.
    GamePlayHud* hud = nullptr;
    std::string story;
    float holdSeconds = 4.5f;
    float fadeSeconds = 1.0f;

    bool showing() const { return showing_; }

    void start() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine Show();
    bool showing_ = false;
};

} // namespace game
