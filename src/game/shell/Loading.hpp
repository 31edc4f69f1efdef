#pragma once
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class Image;
class ResetHook;
class Wiring;
}

namespace game {

// The loading scene's controller: loads the scene it was opened for asynchronously while a bar fills at
// a fixed rate (it is not a measure of progress).
class Loading : public engine::Component {
public:
    // Shows the loading screen, which then loads `scene` (a level's scene or the menu); with no name it
    // loads the scene it loaded last again, as free play's next round does.
    static void open(const std::string& scene);
    // The scene the loading screen loads, as it was last opened for.
    static const std::string& nextScene() { return next_; }
    engine::Image* LoadingFiller = nullptr;
    float time = 0.2f;

    void onEnable() override;
    void onDisable() override;
    engine::Routine LevelCoroutine(std::string levelName);

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    static inline std::string next_;
    static engine::ResetHook reset_;
    bool started_ = false;
};

} // namespace game
