#pragma once
#include "engine/core/Component.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Text;
class Wiring;
} // namespace engine

namespace game {

// The top row's read-out of an arena level's waves: "WAVE n/m" and the opponents still to wreck in
// the wave under way. It sits on a bare row and shows its pill only while there is a wave to tell.
class WaveCounter : public engine::Component {
public:
    struct Progress {
        int wave = 1;
        int waves = 1;
        int left = 0;
        bool operator==(const Progress&) const = default;
    };

    // Where the waves stand now; nothing in a scene without waves. Filled where the scene is built.
    std::function<std::optional<Progress>()> progress;
    engine::GameObject* pill = nullptr;
    engine::Text* waveText = nullptr;
    engine::Text* leftText = nullptr;

    static std::string waveCaption(const Progress& p);
    static std::string leftCaption(const Progress& p);

    void start() override;
    void lateUpdate() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void refresh();
    std::optional<Progress> shown_;
    bool shownOnce_ = false;
};

} // namespace game
