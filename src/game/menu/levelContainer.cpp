/*
 * Asks each of the object's first ten children that carries a LevelButtonController to refresh its
 * level; the others are passed over.
 */
#include "game/menu/levelContainer.hpp"

#include "engine/core/GameObject.hpp"
#include "game/menu/LevelButtonController.hpp"

namespace game {

void levelContainer::RefreshLevelIntractability() {
    const auto& children = gameObject().children();
    for (size_t i = 0; i < children.size() && i < 10; ++i)
        if (auto* button = children[i]->getComponent<LevelButtonController>()) button->refreshLevel();
}

} // namespace game
