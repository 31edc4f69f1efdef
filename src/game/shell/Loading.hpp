#pragma once
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class Image;
class Wiring;
}

namespace game {

// The loading scene's controller: loads Constant::CurrentScene asynchronously while a bar fills at a
// fixed rate (it is not a measure of progress).
class Loading : public engine::Component {
public:
    engine::Image* LoadingFiller = nullptr;
    float time = 0.2f;

    void onEnable() override;
    void onDisable() override;
    engine::Routine LevelCoroutine(std::string levelName);

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    bool started_ = false;
};

} // namespace game
