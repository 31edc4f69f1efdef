#pragma once
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class Scene;
class Text;
class Wiring;
} // namespace engine

namespace game {

// The red strip that tells the player, over the menus and the levels, that progress is not being
// saved: this run's store is busy or cannot be written, or the file stopped taking writes during play
// (a full disk, another program's lock), in which case it goes once the held values are written.
// Built once at the start, hidden while all is well; lives on across scenes.
class SaveNotice : public engine::Component {
public:
    engine::GameObject* banner = nullptr;
    engine::Text* text = nullptr;

    static void build(engine::Scene& scene);
    // Where the strip sits: over the menus, or in a level.
    static void place(engine::GameObject& banner, bool inLevel);

    void start() override;
    void update() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    std::string shown_;
};

} // namespace game
