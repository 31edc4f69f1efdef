#pragma once
#include "engine/ui/RectTransform.hpp"

#include <glm/glm.hpp>

namespace game {

// How a match for two shares the window: two viewports side by side, or one above the other.
enum class SplitLayout { SideBySide = 0, Stacked = 1 };

struct SplitScreen {
    static constexpr int kLayouts = 2;
    // "SIDE BY SIDE", "TOP AND BOTTOM" (the settings panel's captions).
    static const char* layoutName(SplitLayout layout);

    // The part of the window seat `seat` (1..seats) sees, as engine::Camera::viewport takes it: x, y
    // from the bottom left, width, height, in fractions of the window. Player 1 has the left or the
    // top half; a single seat has the whole window.
    static glm::vec4 viewport(SplitLayout layout, int seat, int seats);
    // How much smaller a seat's HUD is drawn than the one-player HUD, so that a half holds the
    // widgets a whole window does without crowding them.
    static float hudScale(SplitLayout layout, int seats);
    // The middle of the window's top edge, in canvas units (origin bottom left), which a match keeps
    // for what both players read (its title, the wave counter, the score, under the top banner when
    // one shows, the banner included): no seat's widget covers it.
    static engine::UiRect sharedTopBand();
    // Where `r` goes to keep clear of sharedTopBand(): straight down below it when it overlaps.
    static engine::UiRect clearOfSharedBand(engine::UiRect r);

    // A vertical field of view that shows a viewport of this aspect (width over height) as much of the
    // arena across as `fieldOfView` shows on a 16:9 window, kept between 50 and 90 degrees: a tall half
    // would otherwise look down a narrow slot, and a wide one bend the arena round its edges.
    static float fieldOfViewFor(float fieldOfView, float aspect);
};

} // namespace game
