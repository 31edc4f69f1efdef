#pragma once
#include "engine/core/Component.hpp"
#include "game/services/CPTexture.hpp"

#include <vector>

namespace engine {
class Image;
class Wiring;
}

namespace game {

class CSUtility;

// A cross-promotion icon: each time it is enabled it shows the next promoted app, and a tap opens the
// app's store page. It pulses gently while shown; opened while the pictures are still on their way, it
// stays out of sight until they arrive.
class IconAds : public engine::Component {
public:
    engine::Image* CPImage = nullptr;
    CPTexture mData;
    float scale = 1.0f;
    bool tempFlag = false;

    void onAdClicked();
    void onEnable() override;
    void update() override;
    void onDisable() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void showNext(CSUtility& cs);
    bool waiting_ = false;
};

} // namespace game
