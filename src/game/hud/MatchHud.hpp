#pragma once
#include "engine/core/Component.hpp"
#include "game/level/match/SeatStats.hpp"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// The interface of a two-player match, a view of what the match's referee tells it: each seat's health
// bar and speed on its half of the screen, the versus score or the co-op wave row at the top centre,
// the countdown, the pause dialog and the results at the end. Its object carries the tag "Menu", so the
// garage intro hides it as it hides a level's HUD.
class MatchHud : public engine::Component {
public:
    static constexpr int kSeats = 2;

    struct SeatView {
        engine::Image* health = nullptr;
        engine::Text* speed = nullptr;
        engine::Text* down = nullptr; // "WRECKED" over the seat's half while it waits to respawn
    };
    std::array<SeatView, kSeats> seats;
    engine::GameObject* scoreRow = nullptr;
    std::array<engine::Text*, kSeats> score{};
    engine::Text* countdown = nullptr;
    engine::GameObject* PauseDialog = nullptr;
    engine::GameObject* MatchResults = nullptr;
    engine::Text* resultTitle = nullptr;
    // Per seat: wrecks, hits, top speed; and the "NEW BEST" mark under the seat's column.
    std::array<std::array<engine::Text*, 3>, kSeats> resultCells{};
    std::array<engine::Text*, kSeats> newBest{};
    engine::Text* coinsLine = nullptr;

    void showSeat(int seat, float healthRatio, float kmh, bool wrecked);
    void showScore(int first, int second);
    // "" hides the countdown.
    void showCountdown(const std::string& text);
    void showPause(bool on);
    // The end: the title, each seat's figures, which seats beat their best, and the coins paid (0: none).
    void showResults(const std::string& title, const std::array<SeatStats, kSeats>& stats, const std::array<bool, kSeats>& best,
                     int coins);
    bool resultsShown() const;
};

} // namespace game
