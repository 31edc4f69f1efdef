/*
 * Plays at most one intro card, waits for it to end, then loads scene 1; with no flag set, the
 * scene loads at once.
 */
#include "game/shell/SplashVideo.hpp"

#include "engine/core/SceneManager.hpp"
#include "engine/platform/MoviePlayer.hpp"

namespace game {

namespace {
struct IntroCard {
    const char* title;
    float seconds;
};
} // namespace

void SplashVideo::onEnable() {
    if (played_) return;
    played_ = true;
    startRoutine(PlayIntro());
}

engine::Routine SplashVideo::PlayIntro() {
    // Flag i selects cards[i], so both arrays must keep the same order.
    const bool flags[5] = {studioIntro, publisherIntro, partnerIntro, seasonIntro, trailerIntro};
    static const IntroCard cards[5] = {{"BRAKESTORM", kStudioIntroSeconds},
                                       {"BRAKESTORM presents", 2.5f},
                                       {"BRAKESTORM with friends", 2.5f},
                                       {"BRAKESTORM winter season", 3.0f},
                                       {"BRAKESTORM trailer", 6.0f}};
    for (int i = 0; i < 5; ++i) {
        if (!flags[i]) continue;
        engine::MoviePlayer::play(cards[i].title, cards[i].seconds, true);
        co_await engine::until([] { return !engine::MoviePlayer::isPlaying(); });
        // Ends the search after one card: with partnerIntro and trailerIntro both set, only the
        // partner card plays before the scene loads.
        break;
    }
    engine::SceneManager::loadScene(1);
}

} // namespace game
