#include "game/shell/SplashVideo.hpp"

#include "engine/core/SceneManager.hpp"
#include "engine/platform/MoviePlayer.hpp"

namespace game {

const std::array<SplashVideo::Card, 5>& SplashVideo::cards() {
    static const std::array<Card, 5> list{{{"BRAKESTORM", kStudioIntroSeconds},
                                           {"BRAKESTORM presents", 2.5f},
                                           {"BRAKESTORM with friends", 2.5f},
                                           {"BRAKESTORM winter season", 3.0f},
                                           {"BRAKESTORM trailer", 6.0f}}};
    return list;
}

void SplashVideo::onEnable() {
    if (played_) return;
    played_ = true;
    startRoutine(PlayIntro());
}

engine::Routine SplashVideo::PlayIntro() {
    const bool flags[5] = {studioIntro, publisherIntro, partnerIntro, seasonIntro, trailerIntro};
    for (size_t i = 0; i < cards().size(); ++i) {
        if (!flags[i]) continue;
        engine::MoviePlayer::play(cards()[i].title, cards()[i].seconds, true);
        co_await engine::until([] { return !engine::MoviePlayer::isPlaying(); });
        break;
    }
    engine::SceneManager::loadScene(1);
}

} // namespace game
