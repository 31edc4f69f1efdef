#include "game/hud/WaveCounter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace game {

std::string WaveCounter::waveCaption(const Progress& p) {
    return "WAVE " + std::to_string(p.wave) + "/" + std::to_string(p.waves);
}

std::string WaveCounter::leftCaption(const Progress& p) { return std::to_string(std::max(0, p.left)) + " LEFT"; }

void WaveCounter::start() { refresh(); }

void WaveCounter::lateUpdate() { refresh(); }

void WaveCounter::refresh() {
    std::optional<Progress> now = progress ? progress() : std::nullopt;
    if (shownOnce_ && now == shown_) return;
    shownOnce_ = true;
    shown_ = now;
    engine::show(pill, now.has_value());
    if (!now) return;
    if (waveText) waveText->text = waveCaption(*now);
    if (leftText) leftText->text = leftCaption(*now);
}

void WaveCounter::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("pill", pill)
        .need("waveText", waveText)
        .need("leftText", leftText);
}

} // namespace game
