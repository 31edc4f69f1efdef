/*
 * Blends the fill's colour each frame by its fill amount, so 0.5 gives the midpoint of the two
 * palette colours.
 */
#include "game/hud/HealthBarTint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/presentation/Palette.hpp"

namespace game {

void HealthBarTint::update() {
    if (auto* image = gameObject().getComponent<engine::Image>())
        image->color = engine::lerp(ui::palette::danger, ui::palette::good, image->fillAmount);
}

} // namespace game
