/*
 * Steps before it shows, so four pictures run 1, 2, 3, 0; an empty list starts no routine, since
 * the modulo needs a count.
 */
#include "game/presentation/AudienceController.hpp"

namespace game {

void AudienceController::start() {
    currentAudienceIndex = 0;
    if (!mAudienceTextures.empty()) startRoutine(Cycle());
}

engine::Routine AudienceController::Cycle() {
    for (;;) {
        currentAudienceIndex = (currentAudienceIndex + 1) % int(mAudienceTextures.size());
        if (mAudienceMaterial) mAudienceMaterial->texture = mAudienceTextures[size_t(currentAudienceIndex)];
        co_await mAudienceWait;
    }
}

} // namespace game
