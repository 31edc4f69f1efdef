#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"

#include <vector>

namespace game {

// Places the chosen level's content when a gameplay scene opens: arena levels are templates copied in
// at the origin, stunt courses are inactive objects of the scene that get activated.
class LevelLoader : public engine::Component {
public:
    struct LevelEntry {
        engine::Prefab arenaTemplate;
        engine::GameObject* stuntObject = nullptr;
    };
    std::vector<LevelEntry> levelsArray;

    // The object placed (or activated) for this level, if any.
    engine::GameObject* placedLevel() const { return placed_; }

    void awake() override;

private:
    engine::GameObject* placed_ = nullptr;
};

} // namespace game
