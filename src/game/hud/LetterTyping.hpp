#pragma once
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class GameObject;
class Text;
class Wiring;
} // namespace engine

namespace game {

// The story panel: types its text letter by letter with a click each, then shows its continue button
// and holds the game almost still until the level is started.
class LetterTyping : public engine::Component {
public:
    engine::Text* MyText = nullptr;
    std::string GameStoryString;
    engine::GameObject* Ok = nullptr;
    bool skip = false;
    engine::GameObject* SoundManager = nullptr;

    // The game's time scale once the story has been typed.
    static constexpr float kHeldTimeScale = 0.00001f;
    static constexpr double kLetterSeconds = 0.08;

    void startPrinting(const std::string& str);
    // Completes the text at the next letter.
    void skipIt() { skip = true; }

    void onEnable() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine Type(std::string str);
};

} // namespace game
