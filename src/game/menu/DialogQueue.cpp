/*
 * Sweeps the dialogs once per frame in list order, hiding extras before anything is reopened.
 */
#include "game/menu/DialogQueue.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void DialogQueue::lateUpdate() {
    engine::GameObject* open = nullptr;
    for (auto* d : dialogs) {
        if (!engine::alive(d) || !d->activeSelf()) continue;
        if (!open) {
            open = d;
            waiting_.erase(d);
        } else {
            d->setActive(false);
            waiting_.insert(d);
        }
    }
    if (open) return;
    // A destroyed waiting dialog is dropped from the set and the search continues.
    for (auto* d : dialogs)
        if (waiting_.erase(d) && engine::alive(d)) {
            d->setActive(true);
            return;
        }
}

} // namespace game
