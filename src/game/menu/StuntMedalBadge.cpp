#include "game/menu/StuntMedalBadge.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/MedalColour.hpp"
#include "game/shell/StuntRecords.hpp"

namespace game {

void StuntMedalBadge::refresh() {
    const Medal medal = StuntRecords::medal(course);
    if (!disc) return;
    // The disc sits in its ring: the two show and hide together.
    auto* shown = disc->gameObject().parent() ? disc->gameObject().parent() : &disc->gameObject();
    shown->setActive(medal != Medal::None);
    disc->color = ui::medalColour(medal);
    if (initial) initial->text = std::string(medalName(medal).substr(0, 1));
}

void StuntMedalBadge::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("disc", disc)
        .need("initial", initial);
}

} // namespace game
