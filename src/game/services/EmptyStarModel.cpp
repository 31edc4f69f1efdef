#include "game/services/EmptyStarModel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Button.hpp"
#include "game/services/RateUSManager.hpp"

namespace game {

void EmptyStarModel::onEnable() {
    if (auto* b = gameObject().getComponent<engine::Button>()) b->addListener([this] { onRateClicked(); });
}

void EmptyStarModel::onDisable() {
    if (auto* b = gameObject().getComponent<engine::Button>()) b->removeAllListeners();
}

void EmptyStarModel::onRateClicked() {
    if (manager) manager->onRateClicked(currentIndex);
}

void EmptyStarModel::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("manager", manager);
}

} // namespace game
