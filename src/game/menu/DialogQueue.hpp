#pragma once
#include "engine/core/Component.hpp"

#include <set>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Keeps the dialogs that open by themselves on a menu visit (privacy notice, welcome bonus, daily
// bonus) one at a time: when several are up, all but the first in `dialogs` wait hidden, and the next
// waiting one shows once the open one is closed.
class DialogQueue : public engine::Component {
public:
    std::vector<engine::GameObject*> dialogs;

    // Whether this dialog is held back behind another.
    bool waiting(engine::GameObject* dialog) const { return waiting_.count(dialog) != 0; }

    void lateUpdate() override;

private:
    std::set<engine::GameObject*> waiting_;
};

} // namespace game
