#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Picks the graphics preset by system memory: low below the threshold, high from it; the software
// renderer's preset on a software rasteriser; nothing when the player chose one.
class QualityHandler : public engine::Component {
public:
    int deviceMemNeeded = 2048;
    int deviceMem = 0;

    void awake() override;
    void callMethod();
    int returnMem() const;

    static constexpr int kLowPreset = 1;
    static constexpr int kHighPreset = 4;
};

} // namespace game
