#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

#include <string>
#include <vector>

namespace game {

// Animates the crowd in the stands by putting the next crowd picture on their material every half second.
class AudienceController : public engine::Component {
public:
    // Picture names of the renderer's set, in display order.
    std::vector<std::string> mAudienceTextures;
    engine::MaterialPtr mAudienceMaterial;

    int currentIndex() const { return currentAudienceIndex; }

    void start() override;

private:
    engine::Routine Cycle();

    engine::WaitAwaiter mAudienceWait = engine::seconds(0.5);
    int currentAudienceIndex = 0;
};

} // namespace game
