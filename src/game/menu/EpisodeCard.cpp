#include "game/menu/EpisodeCard.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/Palette.hpp"
#include "game/shell/LevelProgress.hpp"

#include <algorithm>
#include <string>

namespace game {

void EpisodeCard::onEnable() { refresh(); }

void EpisodeCard::refresh() {
    namespace palette = ui::palette;
    using Episode = LevelProgress::Episode;
    const Episode state = LevelProgress::episode(episode);
    if (band) band->color = state == Episode::Locked ? palette::muted : state == Episode::Complete ? palette::good : palette::primary;
    engine::show(padlock, state == Episode::Locked);
    engine::show(stars, state == Episode::Complete);
    // The cards open with the episode of the next level to play focused.
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->focusFirst = episode == std::clamp((LevelProgress::nextArenaLevel() - 1) / LevelProgress::kLevelsPerEpisode + 1, 1,
                                                   LevelProgress::kEpisodes);
    if (!progress) return;
    progress->color = state == Episode::Locked ? palette::text.withAlpha(0.7f) : palette::gold;
    switch (state) {
    case Episode::Locked:
        progress->text = "Win level " + std::to_string((episode - 1) * LevelProgress::kLevelsPerEpisode) + " to open";
        break;
    case Episode::Open:
        progress->text = std::to_string(LevelProgress::levelsDone(episode)) + " / " +
                         std::to_string(LevelProgress::kLevelsPerEpisode) + " won";
        break;
    case Episode::Complete: progress->text = "COMPLETE"; break;
    }
}

void EpisodeCard::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("band", band)
        .need("padlock", padlock)
        .need("stars", stars)
        .need("progress", progress);
}

} // namespace game
