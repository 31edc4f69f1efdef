#include "game/presentation/GarageTurntable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace game {

void GarageTurntable::lateUpdate() {
    if (!engine::alive(container)) return;
    int index = -1;
    const auto& slots = container->children();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->activeSelf()) index = int(i);
    if (index != shown_) {
        shown_ = index;
        yaw_ = startYaw;
        // The label keeps its old text when the slot has no name.
        if (engine::alive(nameLabel) && index >= 0 && index < int(names.size())) nameLabel->text = names[size_t(index)];
    } else {
        // Real time: the menus run at any time scale.
        yaw_ = std::fmod(yaw_ + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f);
    }
    if (index >= 0) slots[size_t(index)]->transform.setLocalEulerAngles({0.0f, yaw_, 0.0f});
    if (engine::alive(platform)) platform->transform.setLocalEulerAngles({0.0f, yaw_, 0.0f});
}

void GarageTurntable::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("container", container)
        .need("platform", platform)
        .need("nameLabel", nameLabel);
}

} // namespace game
