#include "app/Monkey.hpp"

#include "game/level/data/Medal.hpp"
#include "game/shell/StuntRecords.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiEvents.hpp"
#include "app/MonkeySave.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelSession.hpp"

#include <fmt/format.h>

namespace app {

namespace {
// Longest the splash may take to reach the menu: the services' longest wait plus slack.
constexpr double kSplashLimitSeconds = 20.0;

// Walks the tree depth first. An inactive object ends the walk there, so buttons below a hidden
// panel are not collected.
void collectButtons(engine::GameObject* o, std::vector<engine::Button*>& out) {
    if (!engine::alive(o) || !o->activeInHierarchy()) return;
    if (auto* b = o->getComponent<engine::Button>(); b && b->isActiveAndEnabled() && b->interactable) out.push_back(b);
    for (auto* ch : o->children()) collectButtons(ch, out);
}
} // namespace

std::set<int> Monkey::allowedCoinChanges() {
    // The game's economy in one place: rewards and bonuses (positive) and the garages' prices (negative).
    std::set<int> changes{2000, 1000, 500,              // arena level, stunt level or welcome bonus, rewarded video
                          250, 750, 1500, 2500,         // daily bonus slots (500 and 1000 as above)
                          -3000, -6000, -10000, -15000, // trucks
                          -1500, -5000, -8000};         // drivers (3000 as a truck)
    // A stunt finish pays every medal it reaches for the first time, alone or with the course's reward.
    constexpr int kStuntReward = 1000;
    for (int from = int(game::Medal::None); from < int(game::Medal::Gold); ++from) {
        int bonus = 0;
        for (int m = from + 1; m <= int(game::Medal::Gold); ++m) {
            bonus += game::StuntRecords::bonusFor(game::Medal(m));
            changes.insert(bonus);
            changes.insert(bonus + kStuntReward);
        }
    }
    return changes;
}

Monkey::Monkey(uint64_t seed, double seconds)
    : rng_(seed ^ 0x9e3779b97f4a7c15ull), seconds_(seconds), guide_(seed) {
    save_ = MonkeySave::draw(seed);
    engine::log(save_);
    lastCoins_ = engine::Prefs::getInt(game::CoinWallet::kKey, 0);
    lastLevel_ = engine::Prefs::getInt(game::Constant::level, 0);
    lastStuntLevel_ = engine::Prefs::getInt(game::Constant::stuntLevel, 0);
    engine::log(fmt::format("monkey: {} seconds of play, seed {}", seconds, seed));
}

void Monkey::violation(const std::string& what) {
    std::string line = fmt::format("monkey: invariant broken at frame {} in {}: {}", frames_, lastScene_, what);
    engine::logError(line);
    violations_.push_back(line);
}

void Monkey::beforeFrame() {
    ++frames_;
    elapsed_ += 1.0 / 60.0;
    // Even phases are random and odd ones guided: at 45 s, 45 / 30 gives 1, so the guide leads.
    // Returning here also leaves the random generator and the held inputs untouched until the next
    // random phase.
    if (int(elapsed_ / kPhaseSeconds) % 2 == 1) {
        ++guidedFrames_;
        guide_.beforeFrame();
        return;
    }
    std::uniform_real_distribution<double> u(0.0, 1.0);
    double r = u(rng_);
    // One draw picks at most one action: 4% of frames tap, 0.5% press back, 0.2% move the clock.
    // At 60 frames a second that is about 2.4 taps a second.
    if (r < 0.04) {
        std::vector<engine::Button*> buttons;
        if (auto* s = engine::SceneManager::activeScene())
            for (auto* root : s->roots()) collectButtons(root, buttons);
        for (auto* root : engine::SceneManager::persistentScene().roots()) collectButtons(root, buttons);
        // With an empty list, size() - 1 would wrap round to a huge index.
        if (!buttons.empty()) {
            auto* b = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng_)];
            // The name is noted before the click, since a click handler may change scene or
            // destroy the button.
            ++tapsByButton_[b->gameObject().name];
            ++taps_;
            b->click();
        }
    } else if (r < 0.045) {
        engine::Input::setKey(engine::Key::Back, true);
        ++backs_;
    } else if (r < 0.047) {
        // Days pass (and now and then the clock goes back) so the daily bonus paths run too.
        double shift = u(rng_) < 0.8 ? 3600.0 * std::uniform_int_distribution<int>(1, 50)(rng_) : -3600.0 * 5;
        // Four times in five the clock jumps 1 to 50 hours ahead, otherwise five hours back.
        engine::Clock::advance(shift);
        ++clockMoves_;
    }
    // The counter starts at zero, so the first random frame draws inputs. A drawn 10 keeps them
    // for that frame and the next ten random ones.
    if (holdFrames_-- <= 0) {
        holdFrames_ = std::uniform_int_distribution<int>(10, 120)(rng_);
        float steer = float(u(rng_) * 2.0 - 1.0);
        float gas = u(rng_) < 0.75 ? 1.0f : 0.0f;
        float brake = gas > 0.0f ? 0.0f : float(u(rng_));
        engine::Input::setAxes(steer, gas, brake);
    }
}

bool Monkey::afterFrame() {
    size_t before = violations_.size();
    engine::Input::setKey(engine::Key::Back, false);
    std::string scene = engine::SceneManager::activeSceneName();
    ++framesInScene_[scene];
    if (const auto* level = game::LevelSession::active(); level && level->mode() != game::PlayMode::None)
        ++framesInLevel_[{scene, level->level()}];
    if (scene != lastScene_) {
        if (scene == "Splash") splashSince_ = elapsed_;
        if (scene == "MainMenu") splashSince_ = -1.0;
        lastScene_ = scene;
    }
    if (splashSince_ >= 0.0 && elapsed_ - splashSince_ > kSplashLimitSeconds)
        violation(fmt::format("the splash has not reached the menu after {:.0f} s", elapsed_ - splashSince_)), splashSince_ = -1.0;

    int coins = engine::Prefs::getInt(game::CoinWallet::kKey, 0);
    if (coins < 0) violation(fmt::format("coin balance {} is below zero", coins));
    if (coins != lastCoins_) {
        long long delta = (long long)coins - lastCoins_;
        if (!allowedCoinChanges().count(int(delta))) violation(fmt::format("coins changed by {} ({} -> {})", delta, lastCoins_, coins));
        lastCoins_ = coins;
    }
    int level = engine::Prefs::getInt(game::Constant::level, 0);
    if (level < lastLevel_) violation(fmt::format("Level went down from {} to {}", lastLevel_, level));
    lastLevel_ = level;
    int stunt = engine::Prefs::getInt(game::Constant::stuntLevel, 0);
    if (stunt < lastStuntLevel_) violation(fmt::format("StuntLevel went down from {} to {}", lastStuntLevel_, stunt));
    lastStuntLevel_ = stunt;

    if (auto n = engine::findAllWithTag("Sound").size(); n > 1) violation(fmt::format("{} sound managers", n));
    for (auto* o : engine::findAllWithTag("Player"))
        if (!engine::alive(o)) violation("a destroyed object is still found by tag");
    return violations_.size() == before;
}

std::string Monkey::summary() const {
    std::string out = fmt::format("monkey: {:.0f} s of play, {} frames ({} led by the bot), {} taps, {} back presses, {} clock moves, "
                                  "{} invariant violations\n",
                                  elapsed_, frames_, guidedFrames_, taps_, backs_, clockMoves_, violations_.size());
    // Drops the leading "monkey:" word, so the text from MonkeySave must keep that prefix.
    out += "  " + save_.substr(save_.find(' ') + 1) + "\n";
    for (auto& [scene, n] : framesInScene_) out += fmt::format("  {:<16} {:>8} frames\n", scene, n);
    for (auto& [where, n] : framesInLevel_)
        out += fmt::format("  {:<16} level {:>2} {:>8} frames\n", where.first, where.second, n);
    return out;
}

} // namespace app
