#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Routine.hpp"
#include "game/level/match/CoopOutcome.hpp"
#include "game/level/match/SeatRespawn.hpp"
#include "game/level/match/SeatStats.hpp"
#include "game/level/match/VersusScore.hpp"
#include "game/shell/MatchSetup.hpp"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace vehicle {
class ChaseCamera;
}

namespace game {

class HealthScript;
class LevelBaseTask;
class LevelSession;
class MatchHud;

// Runs a two-player match from its countdown to its results: follows both seats' trucks (wrecks, rams,
// speed), respawns a wreck, keeps the versus score or the co-op level's end, brings a roaming opponent
// back after one is wrecked, then saves each seat's bests, pays a finished co-op level's coins and puts
// up the results. An advert may only come on the way out of a match, never inside it.
class MatchReferee : public engine::Component {
public:
    static constexpr int kSeats = MatchSetup::kSeats;
    static constexpr float kCountdownSeconds = 3.0f;
    // From the deciding wreck to the results: the explosion and a look at the wreck.
    static constexpr float kResultsAfterSeconds = 2.5f;
    // A wrecked roaming opponent is replaced this long after.
    static constexpr float kRoamerBackSeconds = 6.0f;

    struct Seat {
        engine::GameObject* truck = nullptr;
        vehicle::ChaseCamera* camera = nullptr;
    };
    MatchSetup::Kind kind = MatchSetup::Kind::Versus;
    // The arena's name as the bests are saved under it.
    std::string arena;
    std::array<Seat, kSeats> seats;
    MatchHud* hud = nullptr;
    // The match's session: its seats, and a co-op level's waves; it ends with the match.
    LevelSession* session = nullptr;
    // Co-op: the level's content, placed when the scene wakes (none: the level could not be read, and
    // `unplayable` says why), and the placed level's wave controller.
    engine::Prefab levelTemplate;
    std::string unplayable;
    LevelBaseTask* waves = nullptr;
    // Versus: the opponents that roam the floor, and where a new one comes on.
    std::vector<engine::Prefab> roamers;
    std::vector<glm::vec3> roamerSpots;

    enum class Result { Seat1Won, Seat2Won, LevelWon, LevelLost };
    std::optional<Result> result() const { return result_; }
    const SeatStats& stats(int seat) const { return stats_[size_t(seat)]; }
    const VersusScore& score() const { return score_; }
    bool playing() const { return playing_; }
    static std::string resultTitle(Result r);

    void OnPausePressed();
    void OnResumePressed();
    void OnRematchPressed();
    void OnHomePressed();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    engine::Routine Countdown();
    engine::Routine Results();
    engine::Routine Leave(std::string scene);
    engine::Routine RoamerBack();
    void wire(int seat);
    void seatWrecked(int seat);
    void seatRammed(int seat, engine::GameObject& victim);
    void creditOpponentWrecks();
    void end(Result r);
    HealthScript* health(int seat) const;
    int seatOf(const engine::GameObject* truck) const;

    VersusScore score_;
    CoopOutcome coop_;
    std::array<SeatRespawn, kSeats> respawn_{};
    std::array<SeatStats, kSeats> stats_{};
    // The seat that last rammed each opponent, until it is wrecked.
    std::map<engine::GameObject*, int> lastRammer_;
    std::optional<Result> result_;
    bool playing_ = false;
    bool paused_ = false;
    bool leaving_ = false;
    size_t roamersBack_ = 0;
};

} // namespace game
