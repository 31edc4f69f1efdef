#include "app/Autoplay.hpp"

#include "app/ScriptRunner.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/GamePlayHud.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/level/StuntCourse.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

#include <fmt/format.h>

#include <limits>

namespace app {

namespace {
bool isLevelScene(const std::string& s) { return s == "GamePlay" || s == "GamePlayStunt"; }

// One line of the bot's story, stamped with the seconds played.
void say(const std::string& what) { engine::log(fmt::format("autoplay: {:7.1f} s  {}", engine::Time::realtimeSinceStartup(), what)); }

bool shown(const char* path) {
    auto found = ScriptRunner::matchPath(path);
    return found.size() == 1;
}

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The opponent the bot goes for: the nearest one that can still be wrecked.
engine::GameObject* nearestOpponent(glm::vec3 from) {
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto* o : engine::findAllWithTag("Enemy")) {
        auto* health = o->getComponent<game::HealthScript>();
        if (!health || !health->isActiveAndEnabled()) continue;
        float d = flatDistance(from, o->transform.position());
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}
// Where to drive to hit `target`: where it will be by the time the truck gets there, as a player leads
// a moving truck rather than chasing its tail.
glm::vec3 aimPoint(engine::GameObject& truck, engine::GameObject& target) {
    glm::vec3 at = truck.transform.position(), there = target.transform.position();
    auto* own = truck.getComponent<engine::Rigidbody>();
    auto* theirs = target.getComponent<engine::Rigidbody>();
    if (!own || !theirs) return there;
    float closing = std::max(6.0f, glm::length(own->velocity()));
    float eta = std::min(1.5f, flatDistance(at, there) / closing);
    return there + theirs->velocity() * eta;
}
} // namespace

Autoplay::Autoplay(uint64_t seed) : seed_(seed) { engine::log("autoplay: the bot is playing"); }

bool Autoplay::tapFirst(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
        auto found = ScriptRunner::matchPath(p);
        if (found.size() != 1) continue;
        auto* b = found[0]->getComponent<engine::Button>();
        if (b && b->interactable && b->click()) {
            ++taps_;
            cooldown_ = 30;
            return true;
        }
    }
    return false;
}

void Autoplay::beforeFrame() {
    ++frames_;
    std::string scene = engine::SceneManager::activeSceneName();
    if (scene != lastScene_) {
        say("in " + scene);
        if (isLevelScene(scene)) {
            ++levelsStarted_;
            say(fmt::format("playing {} level {}", scene == "GamePlay" ? "arena" : "stunt", game::Constant::Selected_Level));
        }
        lastScene_ = scene;
        cooldown_ = 60;
        wave_ = -1;
        endReported_ = false;
        endSeen_ = -1.0f;
        stuntDriver_.reset();
    }
    if (isLevelScene(scene)) reportLevel(scene);
    if (isLevelScene(scene) || scene == "GamePlayFree") drive(scene);
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    // In a window the consent form and the test adverts wait for a press, as a player's would.
    if (tapFirst({"ConsentForm/Accept", "TestAdvertClose"})) return;
    if (scene == "MainMenu") menu();
    if (isLevelScene(scene)) level(scene);
}

void Autoplay::menu() {
    // Arena level 1 first, then stunt level 1, then the highest open arena level.
    bool arenaDone = engine::Prefs::getInt("Level", 0) > 1, stuntDone = engine::Prefs::getInt("StuntLevel", 0) > 1;
    bool stunt = arenaDone && !stuntDone;
    if (tapFirst({"WelcomeBonusCollect", "dailyBonusUIObject/Bonus0", "menuCanvas/PlayBtn", "CarSelectionCanvas/goButton",
                  "CharSelectionCanvas/goButton"}))
        return;
    if (stunt) {
        tapFirst({"StuntModCard", "StuntLevelContent/Level1"});
    } else {
        std::string level = fmt::format("EpisodeLevel1/Level{}", arenaDone ? std::min(10, engine::Prefs::getInt("Level", 1)) : 1);
        tapFirst({"ArenaModCard", "Episode1", level.c_str()});
    }
    tapFirst({"loadGameplayScene"});
}

void Autoplay::level(const std::string&) {
    auto* hud = game::GamePlayHud::gph;
    if (hud && hud->levelEnded()) {
        // Let the end dialog come up and its buttons slide in before leaving.
        float now = engine::Time::realtimeSinceStartup();
        if (endSeen_ < 0.0f) endSeen_ = now;
        if (now - endSeen_ < 4.0f) return;
        tapFirst({"LevelComplete/home", "LevelFail/OnRestartPressed"});
        return;
    }
    tapFirst({"reviveDialogue/WatchVideoPresesed", "CloseObjectiveDialog", "LetterTyping/Ok"});
}

void Autoplay::reportLevel(const std::string& scene) {
    if (auto* waves = engine::findObjectOfType<game::LevelBaseTask>(); waves && waves->started() && waves->index != wave_) {
        wave_ = waves->index;
        say(fmt::format("wave {} ({} to wreck)", wave_ + 1, game::Constant::EnemyTaskLevelBase));
    }
    if (endReported_) return;
    bool complete = shown("LevelComplete"), failed = shown("LevelFail");
    if (!complete && !failed) return;
    endReported_ = true;
    (complete ? levelsCompleted_ : levelsFailed_) += 1;
    say(fmt::format("{} level {} {}", scene == "GamePlay" ? "arena" : "stunt", game::Constant::Selected_Level,
                    complete ? "complete" : "failed"));
}

vehicle::DrivingAI* Autoplay::driver(engine::GameObject& truck) {
    auto* ai = truck.getComponent<vehicle::DrivingAI>();
    if (ai) return ai;
    auto* controller = truck.getComponent<vehicle::TruckController>();
    if (!controller) return nullptr;
    controller->externalController = true;
    return truck.addComponent<vehicle::DrivingAI>();
}

void Autoplay::drive(const std::string& scene) {
    auto* truck = engine::findWithTag("Player");
    if (!truck) return;
    if (scene == "GamePlayStunt") {
        if (auto* course = engine::findObjectOfType<game::StuntCourse>()) stuntDriver_.drive(*truck, *course);
        return;
    }
    auto* ai = driver(*truck);
    if (!ai) return;
    glm::vec3 at = truck->transform.position();
    if (frames_ % 600 == 0) {
        std::string line = fmt::format("DBG player {:.1f},{:.1f},{:.1f} up {:.2f} v {:.0f}", at.x, at.y, at.z, truck->transform.up().y, ai->controller() ? ai->controller()->speed() : -1.f);
        for (auto* o : engine::findAllWithTag("Enemy")) { auto p = o->transform.position(); auto* h = o->getComponent<game::HealthScript>(); line += fmt::format(" | {} {:.0f},{:.0f},{:.0f} h{:.0f} {}", o->name, p.x, p.y, p.z, h ? h->currentHealth : -1.f, h && h->isActiveAndEnabled()); }
        say(line);
    }
    if (auto* target = nearestOpponent(at))
        ai->setDestination(aimPoint(*truck, *target));
    else
        ai->clearDestination();
}

std::string Autoplay::summary() const {
    return fmt::format("autoplay: {} frames, {} taps, {} levels started, {} completed, {} failed, last scene {}\n", frames_,
                       taps_, levelsStarted_, levelsCompleted_, levelsFailed_, lastScene_);
}

} // namespace app
