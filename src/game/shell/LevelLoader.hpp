#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"

#include <string>

namespace game {

class LevelSession;

// Places the chosen level's content when a gameplay scene opens: an arena level is a template copied in
// at the origin, a stunt course an inactive object of the scene that gets activated. It is the one place
// a level is refused: without content (no such level, or its data could not be read) the player goes
// back to the menu with a line saying why, instead of a truck standing over nothing.
class LevelLoader : public engine::Component {
public:
    struct LevelEntry {
        engine::Prefab arenaTemplate;
        engine::GameObject* stuntObject = nullptr;
        // Why the level has no content, as the scene's builder found it.
        std::string unplayable;
    };
    // The chosen level's content, set by the scene's builder.
    LevelEntry chosen;
    // The level placed (the scene's own session when unwired).
    const LevelSession* session = nullptr;

    // The object placed (or activated) for this level, if any.
    engine::GameObject* placedLevel() const { return placed_; }

    void awake() override;

private:
    engine::GameObject* placed_ = nullptr;
};

} // namespace game
