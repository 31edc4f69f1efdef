#include "game/hud/MatchHud.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
void setText(engine::Text* t, const std::string& s) {
    if (engine::alive(t)) t->text = s;
}
} // namespace

void MatchHud::showSeat(int seat, float healthRatio, float kmh, bool wrecked) {
    if (seat < 0 || seat >= kSeats) return;
    auto& v = seats[size_t(seat)];
    if (engine::alive(v.health)) v.health->setFillAmount(std::clamp(healthRatio, 0.0f, 1.0f));
    setText(v.speed, std::to_string(int(std::lround(std::max(0.0f, kmh)))));
    if (engine::alive(v.down)) engine::show(&v.down->gameObject(), wrecked);
}

void MatchHud::showScore(int first, int second) {
    engine::show(scoreRow, true);
    setText(score[0], std::to_string(first));
    setText(score[1], std::to_string(second));
}

void MatchHud::showCountdown(const std::string& text) {
    if (!engine::alive(countdown)) return;
    countdown->text = text;
    engine::show(&countdown->gameObject(), !text.empty());
}

void MatchHud::showPause(bool on) { engine::show(PauseDialog, on); }

void MatchHud::showResults(const std::string& title, const std::array<SeatStats, kSeats>& stats, const std::array<bool, kSeats>& best,
                           int coins) {
    setText(resultTitle, title);
    for (int s = 0; s < kSeats; ++s) {
        const auto& st = stats[size_t(s)];
        auto& cells = resultCells[size_t(s)];
        setText(cells[0], std::to_string(st.wrecks));
        setText(cells[1], std::to_string(st.hits));
        setText(cells[2], fmt::format("{} km/h", std::lround(st.topSpeed)));
        if (engine::alive(newBest[size_t(s)])) engine::show(&newBest[size_t(s)]->gameObject(), best[size_t(s)]);
    }
    if (engine::alive(coinsLine)) {
        coinsLine->text = coins > 0 ? fmt::format("+{} COINS", coins) : "";
        engine::show(&coinsLine->gameObject(), coins > 0);
    }
    engine::show(PauseDialog, false);
    engine::show(MatchResults, true);
}

bool MatchHud::resultsShown() const { return engine::alive(MatchResults) && MatchResults->activeInHierarchy(); }

} // namespace game
