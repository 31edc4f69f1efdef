#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A level grid: re-evaluates its level buttons (its first ten children) on request.
class levelContainer : public engine::Component {
public:
    void RefreshLevelIntractability();
};

} // namespace game
