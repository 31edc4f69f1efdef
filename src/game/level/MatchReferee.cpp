#include "game/level/MatchReferee.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/hud/MatchHud.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/services/InterstitialTurn.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/shell/MatchBests.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/TruckController.hpp"

#include <fmt/format.h>

namespace game {

namespace {
constexpr float kPausedTimeScale = 0.0001f;
const std::string kMatchScene = "GamePlayTwo";
} // namespace

std::string MatchReferee::resultTitle(Result r) {
    switch (r) {
    case Result::Seat1Won: return "PLAYER 1 WINS";
    case Result::Seat2Won: return "PLAYER 2 WINS";
    case Result::LevelWon: return "LEVEL COMPLETE";
    case Result::LevelLost: return "LEVEL FAILED";
    }
    return {};
}

HealthScript* MatchReferee::health(int seat) const {
    auto* truck = seats[size_t(seat)].truck;
    return engine::alive(truck) ? truck->getComponent<HealthScript>() : nullptr;
}

int MatchReferee::seatOf(const engine::GameObject* truck) const {
    for (int s = 0; s < kSeats; ++s)
        if (seats[size_t(s)].truck == truck) return s;
    return -1;
}

void MatchReferee::awake() {
    if (kind != MatchSetup::Kind::Coop) return;
    if (!levelTemplate) {
        // The same way out as a one-player level that cannot be played: home, with a line saying why.
        engine::logError("two-player match: " + (unplayable.empty() ? std::string("the co-op level has no content") : unplayable) +
                         "; returning to the menu");
        leaving_ = true;
        Loading::open(Constant::HomeScreen);
        return;
    }
    waves = scene().instantiate(levelTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0))->getComponent<LevelBaseTask>();
}

void MatchReferee::start() {
    if (leaving_) return;
    for (int s = 0; s < kSeats; ++s) wire(s);
    if (engine::alive(hud) && kind == MatchSetup::Kind::Versus) hud->showScore(0, 0);
    startRoutine(Countdown());
}

void MatchReferee::onDestroy() {
    // A match left while paused must not leave the next scene frozen.
    if (paused_) engine::Time::setTimeScale(1.0f);
}

void MatchReferee::wire(int seat) {
    auto* h = health(seat);
    if (!h) return;
    h->rivalsHurt = kind == MatchSetup::Kind::Versus;
    h->reports.wrecked = [this, seat](bool) { seatWrecked(seat); };
    h->reports.rammed = [this, seat](engine::GameObject& victim) { seatRammed(seat, victim); };
}

engine::Routine MatchReferee::Countdown() {
    for (const char* n : {"3", "2", "1"}) {
        if (engine::alive(hud)) hud->showCountdown(n);
        co_await engine::seconds(kCountdownSeconds / 3.0f);
    }
    if (engine::alive(hud)) hud->showCountdown("GO!");
    LevelTrucks::giveControl(scene());
    if (engine::alive(waves)) waves->EnableAllInitailEnemies();
    playing_ = true;
    engine::log(fmt::format("match: {} in {} under way", kind == MatchSetup::Kind::Versus ? "versus" : "co-op", arena));
    co_await engine::seconds(1.0);
    if (engine::alive(hud)) hud->showCountdown("");
}

void MatchReferee::seatRammed(int seat, engine::GameObject& victim) {
    if (result_) return;
    stats_[size_t(seat)].hits += 1;
    if (seatOf(&victim) >= 0)
        score_.rivalRammed(seat, engine::Time::time());
    else
        lastRammer_[&victim] = seat;
}

void MatchReferee::seatWrecked(int seat) {
    if (result_) return;
    const double now = engine::Time::time();
    respawn_[size_t(seat)].wrecked(now);
    if (auto* cam = seats[size_t(seat)].camera; engine::alive(cam)) cam->frameWreck();
    if (kind == MatchSetup::Kind::Versus) {
        if (auto scorer = score_.wrecked(seat, now)) {
            stats_[size_t(*scorer)].wrecks += 1;
            engine::log(fmt::format("match: player {} wrecked player {} ({}:{})", *scorer + 1, seat + 1, score_.score(0), score_.score(1)));
        } else {
            engine::log(fmt::format("match: player {} wrecked by the arena", seat + 1));
        }
        if (engine::alive(hud)) hud->showScore(score_.score(0), score_.score(1));
        if (auto w = score_.winner()) end(*w == 0 ? Result::Seat1Won : Result::Seat2Won);
        return;
    }
    coop_.seatWrecked(seat);
    engine::log(fmt::format("match: player {} wrecked", seat + 1));
    if (coop_.end() == CoopOutcome::End::Lost) end(Result::LevelLost);
}

void MatchReferee::creditOpponentWrecks() {
    for (auto it = lastRammer_.begin(); it != lastRammer_.end();) {
        engine::GameObject* victim = it->first;
        if (!engine::alive(victim)) {
            it = lastRammer_.erase(it);
            continue;
        }
        auto* h = victim->getComponent<HealthScript>();
        if (h && h->currentHealth <= 0.0f) {
            stats_[size_t(it->second)].wrecks += 1;
            if (kind == MatchSetup::Kind::Versus) startRoutine(RoamerBack());
            it = lastRammer_.erase(it);
            continue;
        }
        ++it;
    }
}

engine::Routine MatchReferee::RoamerBack() {
    co_await engine::seconds(kRoamerBackSeconds);
    if (result_ || roamers.empty() || roamerSpots.empty()) co_return;
    // Each new roamer comes on at the next spot and in the next look.
    const size_t at = roamersBack_ % roamerSpots.size();
    auto* truck = scene().instantiate(roamers[roamersBack_ % roamers.size()], roamerSpots[at], engine::quatFromEuler({0, 180, 0}));
    ++roamersBack_;
    if (auto* c = truck->getComponent<vehicle::TruckController>()) c->canControl = true;
}

void MatchReferee::update() {
    if (!playing_ && !result_) return;
    const double now = engine::Time::time();
    for (int s = 0; s < kSeats; ++s) {
        auto* h = health(s);
        auto* c = engine::alive(seats[size_t(s)].truck) ? seats[size_t(s)].truck->getComponent<vehicle::TruckController>() : nullptr;
        // Once the match is decided nothing counts any more, but the views still show how it ended.
        if (!result_) {
            if (c) stats_[size_t(s)].speedSeen(c->speed());
            if (respawn_[size_t(s)].dueAt(now) && h) {
                h->reSpawnPlayerCar(float(SeatRespawn::kSafeSeconds));
                coop_.seatBack(s);
                if (auto* cam = seats[size_t(s)].camera; engine::alive(cam)) cam->follow();
                engine::log(fmt::format("match: player {} back", s + 1));
            }
        }
        if (engine::alive(hud)) hud->showSeat(s, h ? h->healthRatio() : 0.0f, c ? c->speed() : 0.0f, respawn_[size_t(s)].waiting());
    }
    if (result_) return;
    creditOpponentWrecks();
    if (kind == MatchSetup::Kind::Coop && engine::alive(waves) && waves->levelCompleteStarted()) {
        coop_.wavesDone();
        end(Result::LevelWon);
    }
}

void MatchReferee::end(Result r) {
    if (result_) return;
    result_ = r;
    playing_ = false;
    engine::log("match: " + resultTitle(r));
    // No more waves once a co-op level is lost: their intro would cover the results.
    if (engine::alive(session)) session->end();
    startRoutine(Results());
}

engine::Routine MatchReferee::Results() {
    co_await engine::seconds(kResultsAfterSeconds);
    for (auto* o : scene().objects())
        if (auto* truck = o->getComponent<vehicle::TruckController>()) truck->canControl = false;
    std::array<bool, kSeats> best{};
    int coins = 0;
    {
        // The bests and a co-op level's coins are saved together: nothing else of either player's
        // progress changes in a match.
        engine::Prefs::Transaction saved;
        for (int s = 0; s < kSeats; ++s) best[size_t(s)] = MatchBests::record(arena, s, stats_[size_t(s)]);
        if (result_ == Result::LevelWon) {
            coins = LevelSession::kArenaReward;
            CoinWallet::add(coins);
        }
    }
    for (int s = 0; s < kSeats; ++s) {
        const auto& st = stats_[size_t(s)];
        engine::log(fmt::format("match: player {}: {} wrecks, {} hits, top speed {:.0f} km/h{}", s + 1, st.wrecks, st.hits, st.topSpeed,
                                best[size_t(s)] ? ", a new best" : ""));
    }
    if (engine::alive(hud)) hud->showResults(resultTitle(*result_), stats_, best, coins);
}

void MatchReferee::OnPausePressed() {
    if (result_ || paused_) return;
    paused_ = true;
    engine::Time::setTimeScale(kPausedTimeScale);
    if (engine::alive(hud)) hud->showPause(true);
}

void MatchReferee::OnResumePressed() {
    if (!paused_) return;
    paused_ = false;
    engine::Time::setTimeScale(1.0f);
    if (engine::alive(hud)) hud->showPause(false);
}

void MatchReferee::OnRematchPressed() { startRoutine(Leave(kMatchScene)); }
void MatchReferee::OnHomePressed() { startRoutine(Leave(Constant::HomeScreen)); }

engine::Routine MatchReferee::Leave(std::string next) {
    if (leaving_) co_return;
    leaving_ = true;
    if (paused_) OnResumePressed();
    // The match is over or given up: this is where an advert may have its turn.
    co_await InterstitialTurn::take();
    Loading::open(next);
}

} // namespace game
