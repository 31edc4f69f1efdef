/*
 * Times a title card: play() arms it, and tick() adds real time until the length is reached or
 * input cancels it. The state is static, so a new play() replaces the current card.
 */
#include "engine/platform/MoviePlayer.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {

void MoviePlayer::play(const std::string& title, float seconds, bool cancelOnInput) {
    title_ = title;
    length_ = seconds;
    elapsed_ = 0.0f;
    cancellable_ = cancelOnInput;
    cancelled_ = false;
    // A length of zero or less never starts playing, and progress() then reports 1.
    playing_ = seconds > 0.0f;
    Log::info("intro: playing '" + title + "'");
}

float MoviePlayer::progress() { return length_ > 0.0f ? elapsed_ / length_ : 1.0f; }

void MoviePlayer::tick(float realDelta) {
    if (!playing_) return;
    // The first tick ignores input, so the press that led to play() cannot cancel the card at
    // once.
    if (cancellable_ && elapsed_ > 0.0f && (Input::pointerDown() || Input::anyKeyDown())) {
        cancelled_ = true;
        playing_ = false;
        Log::info("intro: cancelled");
        return;
    }
    elapsed_ += realDelta;
    if (elapsed_ >= length_) {
        playing_ = false;
        Log::info("intro: ended");
    }
}

void MoviePlayer::reset() {
    playing_ = cancellable_ = cancelled_ = false;
    length_ = elapsed_ = 0.0f;
    title_.clear();
}

} // namespace engine
