#pragma once
#include "game/level/data/Medal.hpp"
#include "game/presentation/Palette.hpp"

namespace game::ui {

// A medal's metal, wherever it shows (the finish dialog, the stunt grid); grey for none.
constexpr engine::Color medalColour(Medal m) {
    switch (m) {
    case Medal::Gold: return palette::gold;
    case Medal::Silver: return engine::Color::rgb(200, 208, 218);
    case Medal::Bronze: return engine::Color::rgb(205, 127, 60);
    case Medal::None: break;
    }
    return palette::muted;
}

} // namespace game::ui
