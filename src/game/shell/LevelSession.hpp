#pragma once
#include "engine/core/Component.hpp"
#include "game/shell/LevelRequest.hpp"
#include "game/shell/WaveRunner.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace game {

struct ArenaLevelData;
struct StuntCourseData;

// One played level, from the request the menu made to where the player goes next: its mode, number and
// seats, its data, its waves, its end (it ends once), what winning saves and pays, the revive offer and
// the next step. The gameplay scene's builder makes it; the HUD shows it and the level's components,
// the bot and the monkey read it from their scene.
class LevelSession : public engine::Component {
public:
    // The session of `scene`'s level, and of the active scene's (null outside a gameplay scene).
    static LevelSession* of(engine::Scene& scene);
    static LevelSession* active();

    // Set once by the scene's builder, before the scene's objects wake.
    void begin(const LevelRequest& request);
    void setArenaData(std::shared_ptr<const ArenaLevelData> data) { arenaData_ = std::move(data); }
    void setCourseData(std::shared_ptr<const StuntCourseData> data) { courseData_ = std::move(data); }

    const LevelRequest& request() const { return request_; }
    PlayMode mode() const { return request_.mode; }
    bool arena() const { return mode() == PlayMode::Arena; }
    bool stunt() const { return mode() == PlayMode::Stunt; }
    int level() const { return request_.level; }
    int players() const { return int(request_.seats.size()); }
    const PlayerSeat& seat(int player = 0) const;
    // The level's table (null when it could not be read, or in a mode without one).
    const ArenaLevelData* arenaData() const { return arenaData_.get(); }
    const StuntCourseData* courseData() const { return courseData_.get(); }

    WaveRunner& waves() { return waves_; }
    const WaveRunner& waves() const { return waves_; }

    // A level ends once: the first call returns true and the caller runs the end; later calls, of
    // either end, return false.
    bool end();
    bool ended() const { return ended_; }

    // The win saved in one transaction the moment it happens: the next level opened when this was the
    // newest one, what `saveRun` keeps of the run, and the mode's reward. Returns the new coin balance.
    int saveWin(const std::function<void()>& saveRun);
    // The rewarded video's coins; returns the new balance.
    int payVideoReward();

    // The revive offer comes once per restart or trip home: true when it is still there to take, and
    // then it is taken.
    bool takeReviveOffer();
    // What the level's view does when a rewarded video asked for in this level has been watched.
    std::function<void()> rewardedVideoDone;

    // Where the next button leads: the following level of the mode while the mode's saved counter is in
    // its first levels, otherwise the main menu.
    struct NextStep {
        std::string scene;
        int level;
    };
    NextStep nextStep() const;
    static NextStep nextStep(PlayMode mode, int level, int arenaCounter, int stuntCounter);

    // Leaving the level: the same level again, or the next step, each through a new request, or the main
    // menu. Restart and home offer the revive again.
    void restart() const;
    void next() const;
    void home() const;

    static constexpr int kArenaReward = 2000;
    static constexpr int kStuntReward = 1000;
    static constexpr int kVideoReward = 500;

private:
    LevelRequest request_;
    std::shared_ptr<const ArenaLevelData> arenaData_;
    std::shared_ptr<const StuntCourseData> courseData_;
    WaveRunner waves_;
    bool ended_ = false;
    // The saved level counters as the level started.
    int arenaCounter_ = 0;
    int stuntCounter_ = 0;
};

} // namespace game
