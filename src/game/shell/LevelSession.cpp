#include "game/shell/LevelSession.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/level/data/StuntCourseData.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/Loading.hpp"

namespace game {

LevelSession* LevelSession::of(engine::Scene& scene) { return scene.findObjectOfType<LevelSession>(); }

LevelSession* LevelSession::active() {
    auto* scene = engine::SceneManager::activeScene();
    return scene ? of(*scene) : nullptr;
}

void LevelSession::begin(const LevelRequest& request) {
    request_ = request;
    if (request_.seats.empty()) request_.seats.push_back({});
    arenaCounter_ = engine::Prefs::getInt(Constant::level, 0);
    stuntCounter_ = engine::Prefs::getInt(Constant::stuntLevel, 0);
}

const PlayerSeat& LevelSession::seat(int player) const {
    return request_.seats[size_t(std::clamp(player, 0, players() - 1))];
}

bool LevelSession::end() {
    if (ended_) return false;
    ended_ = true;
    return true;
}

// The next level and the reward are saved together, before any advert turn: a game closed while the
// advert shows keeps them.
int LevelSession::saveWin(const std::function<void()>& saveRun) {
    engine::Prefs::Transaction won;
    if (arena() && level() == arenaCounter_) engine::Prefs::setInt(Constant::level, arenaCounter_ + 1);
    if (stunt() && level() == stuntCounter_) engine::Prefs::setInt(Constant::stuntLevel, stuntCounter_ + 1);
    if (saveRun) saveRun();
    return CoinWallet::add(arena() ? kArenaReward : stunt() ? kStuntReward : 0);
}

int LevelSession::payVideoReward() { return CoinWallet::add(kVideoReward); }

bool LevelSession::takeReviveOffer() {
    if (engine::Prefs::getInt(Constant::ReviveOption, 0) != 1) return false;
    engine::Prefs::setInt(Constant::ReviveOption, 0);
    return true;
}


LevelSession::NextStep LevelSession::nextStep(PlayMode mode, int level, int arenaCounter, int stuntCounter) {
    auto early = [](int counter) { return counter >= 1 && counter <= 3; };
    if (mode == PlayMode::Arena) return early(arenaCounter) ? NextStep{Constant::GameplayScreen, level + 1} : NextStep{Constant::HomeScreen, level};
    if (mode == PlayMode::Stunt)
        return early(stuntCounter) ? NextStep{Constant::GameplayScreenStunt, level + 1} : NextStep{Constant::HomeScreen, level};
    return {{}, level};
}

LevelSession::NextStep LevelSession::nextStep() const { return nextStep(mode(), level(), arenaCounter_, stuntCounter_); }

void LevelSession::restart() const {
    engine::Prefs::setInt(Constant::ReviveOption, 1);
    LevelRequest::submit(request_);
    // A time trial is driven again and again: the course is built again straight away.
    if (stunt()) engine::SceneManager::loadScene(Constant::GameplayScreenStunt);
    else Loading::open(LevelRequest::sceneOf(mode()));
}

void LevelSession::home() const {
    engine::Prefs::setInt(Constant::ReviveOption, 1);
    Loading::open(Constant::HomeScreen);
}

void LevelSession::next() const {
    NextStep step = nextStep();
    LevelRequest following = request_;
    following.level = step.level;
    LevelRequest::submit(following);
    Loading::open(step.scene);
}

} // namespace game
