#include "app/Autoplay.hpp"

#include "app/ScriptRunner.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/level/build/StuntCourse.hpp"
#include "game/menu/CarSelectionScript.hpp"
#include "game/vehicles/TruckCatalog.hpp"
#include "engine/platform/Application.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

#include <fmt/format.h>

#include <cstdio>

#include <algorithm>
#include <limits>

namespace app {

namespace {
// A level the bot plays to its end: an arena level or a stunt course (free play only drives).
bool isLevel(const game::LevelSession* s) { return s && (s->arena() || s->stunt()); }

// One line of the bot's story, stamped with the seconds played.
// The bot's account of its play is what --autoplay is for: it goes to standard output as well as the log.
void say(const std::string& what) {
    const std::string line = fmt::format("autoplay: {:7.1f} s  {}", engine::Time::realtimeSinceStartup(), what);
    engine::log(line);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

bool shown(const char* path) {
    auto found = ScriptRunner::matchPath(path);
    return found.size() == 1;
}

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool wreckable(engine::GameObject& o) {
    auto* health = o.getComponent<game::HealthScript>();
    return health && health->isActiveAndEnabled();
}

// Whether the opponent the bot went for is still one of the level's: the pointer is only compared, since
// its scene may have gone since.
bool stillPresent(const engine::GameObject* o) {
    for (auto* enemy : engine::findAllWithTag("Enemy"))
        if (enemy == o) return true;
    return false;
}

bool stillWreckable(engine::GameObject* o) { return o && stillPresent(o) && wreckable(*o); }

// The nearest opponent that can still be wrecked.
engine::GameObject* nearestOpponent(glm::vec3 from) {
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto* o : engine::findAllWithTag("Enemy")) {
        if (!wreckable(*o)) continue;
        float d = flatDistance(from, o->transform.position());
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}
// The opponent closest to hitting the truck: within reach and coming at it fast, if there is one.
engine::GameObject* chargingOpponent(engine::GameObject& truck) {
    constexpr float kReach = 18.0f, kClosing = 4.0f;
    auto* own = truck.getComponent<engine::Rigidbody>();
    glm::vec3 at = truck.transform.position(), ownVelocity = own ? own->velocity() : glm::vec3(0.0f);
    engine::GameObject* first = nullptr;
    float soonest = std::numeric_limits<float>::max();
    for (auto* o : engine::findAllWithTag("Enemy")) {
        if (!wreckable(*o)) continue;
        auto* body = o->getComponent<engine::Rigidbody>();
        glm::vec3 apart = at - o->transform.position();
        apart.y = 0.0f;
        float d = glm::length(apart);
        if (!body || d > kReach || d < 0.1f) continue;
        float closing = glm::dot(body->velocity() - ownVelocity, apart / d);
        if (closing < kClosing) continue;
        if (d / closing < soonest) {
            soonest = d / closing;
            first = o;
        }
    }
    return first;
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

Autoplay::Autoplay(uint64_t seed, BotSkill skill) : seed_(seed), skill_(skill), random_(seed) {
    engine::log(fmt::format("autoplay: the bot is playing ({})", skill_.name()));
    stuntDriver_.pace = skill_.stuntPace;
    stuntDriver_.takeOffBias = skill_.takeOffBias;
}

bool Autoplay::tapFirst(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (tap(p)) return true;
    return false;
}

bool Autoplay::tap(const std::string& path) {
    auto found = ScriptRunner::matchPath(path);
    if (found.size() != 1) return false;
    auto* b = found[0]->getComponent<engine::Button>();
    if (!b || !b->interactable || !b->click()) return false;
    ++taps_;
    cooldown_ = 30;
    return true;
}

bool Autoplay::campaignComplete() const {
    return engine::Prefs::getInt(game::Constant::level, 0) > game::Constant::kArenaLevels &&
           engine::Prefs::getInt(game::Constant::stuntLevel, 0) > game::Constant::kStuntLevels;
}

void Autoplay::beforeFrame() {
    ++frames_;
    std::string scene = engine::SceneManager::activeSceneName();
    const game::LevelSession* session = game::LevelSession::active();
    if (scene != lastScene_) {
        say("in " + scene);
        if (isLevel(session)) say(fmt::format("playing {} level {}", session->arena() ? "arena" : "stunt", session->level()));
        lastScene_ = scene;
        cooldown_ = 60;
        wave_ = -1;
        endReported_ = false;
        endSeen_ = -1.0f;
        levelStart_ = engine::Time::time();
        stuntDriver_.reset();
        tippedFor_ = 0.0f;
        wrecks_.clear();
        target_ = nullptr;
        nextGlance_ = 0.0f;
        breakOut_ = 0.0f;
        circlesBroken_ = 0;
        pinCheck_ = kPinnedSeconds;
    }
    if (isLevel(session)) watchLevel(*session);
    if (session && session->mode() != game::PlayMode::None) drive(*session);
    if (scene == "MainMenu" && campaignComplete() && !quitAsked_) {
        quitAsked_ = true;
        say("campaign complete");
        engine::Application::quit();
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    // In a window the consent form and the test adverts wait for a press, as a player's would; the
    // cross-promotion panel waits for its close button in every mode.
    if (tapFirst({"ConsentForm/Accept", "TestAdvertClose", "CPInter/crossImage"})) return;
    if (scene == "MainMenu") menu();
    if (isLevel(session)) level(*session);
}

bool Autoplay::nextIsArena() const {
    int arena = engine::Prefs::getInt(game::Constant::level, 1), stunt = engine::Prefs::getInt(game::Constant::stuntLevel, 1);
    if (arena > game::Constant::kArenaLevels) return false;
    if (stunt > game::Constant::kStuntLevels) return true;
    // In turn: an arena level, then a stunt course, and so on; a level given up on waits for its next turn.
    return played_.empty() || !played_.back().arena;
}

void Autoplay::menu() {
    if (tapFirst({"WelcomeBonusCollect", "dailyBonusUIObject/Bonus0", "menuCanvas/PlayBtn"})) return;
    if (shown("CarSelectionCanvas")) {
        garage();
        return;
    }
    if (tapFirst({"CharSelectionCanvas/goButton"})) return;
    if (nextIsArena()) {
        int level = std::clamp(engine::Prefs::getInt(game::Constant::level, 1), 1, game::Constant::kArenaLevels);
        int episode = (level - 1) / 10 + 1;
        std::string button = fmt::format("EpisodeLevel{}/Level{}", episode, (level - 1) % 10 + 1);
        if (tap(button) || tap(fmt::format("Episode{}", episode)) || tap("ArenaModCard")) return;
    } else {
        int course = std::clamp(engine::Prefs::getInt(game::Constant::stuntLevel, 1), 1, game::Constant::kStuntLevels);
        if (tap(fmt::format("StuntLevelContent/Level{}", course)) || tap("StuntModCard")) return;
    }
}

void Autoplay::garage() {
    // Drive the best truck owned, and buy the next one as soon as the coins cover it.
    const auto& prices = game::TruckCatalog::prices();
    auto* shop = engine::findObjectOfType<game::CarSelectionScript>();
    if (!shop) return;
    auto owned = [shop](int i) { return i == 0 || shop->owns(i); };
    int best = 0;
    while (best + 1 < game::TruckCatalog::kTrucks && owned(best + 1)) ++best;
    int target = best;
    if (best + 1 < game::TruckCatalog::kTrucks && game::CoinWallet::balance() >= prices[size_t(best + 1)]) target = best + 1;
    int at = shop->modelOnShow();
    if (at < target) {
        tap("CarSelectionCanvas/rightbutton");
        return;
    }
    if (!owned(at)) {
        if (tap("CarSelectionCanvas/UnlockThisCarButton")) say(fmt::format("bought truck {} for {} coins", at, prices[size_t(at)]));
        return;
    }
    tap("CarSelectionCanvas/goButton");
}

void Autoplay::level(const game::LevelSession& session) {
    if (session.ended()) {
        // Let the end dialog come up and its buttons slide in before leaving.
        float now = engine::Time::realtimeSinceStartup();
        if (endSeen_ < 0.0f) endSeen_ = now;
        if (now - endSeen_ < 4.0f) return;
        // A lost level is tried again at once, up to kRetries times, then its turn passes.
        if (shown("LevelFail") && retries_ < kRetries && tap("LevelFail/OnRestartPressed")) {
            ++retries_;
            return;
        }
        if (tapFirst({"LevelComplete/home", "LevelFail/OnHomePressed"})) retries_ = 0;
        return;
    }
    if (skill_.takesRevive && tap("reviveDialogue/WatchVideoPresesed")) return;
    tapFirst({"CloseObjectiveDialog", "LetterTyping/Ok"});
}

void Autoplay::watchLevel(const game::LevelSession& session) {
    bool arena = session.arena();
    if (const auto& waves = session.waves(); waves.count() > 0 && waves.index() != wave_) {
        wave_ = waves.index();
        waveStart_ = engine::Time::time();
        waveReported_ = false;
        say(fmt::format("wave {} ({} to wreck)", wave_ + 1, session.waves().left()));
    }
    if (!waveReported_ && wave_ >= 0 && engine::Time::time() - waveStart_ > kLongWave) reportLongWave();
    for (auto* o : engine::findAllWithTag("Enemy"))
        if (auto* h = o->getComponent<game::HealthScript>(); h && !h->enabled() && h->started() && h->currentHealth <= 0.0f) wrecks_.insert(o);
    if (endReported_) return;
    bool complete = shown("LevelComplete"), failed = shown("LevelFail");
    if (!complete && !failed) return;
    endReported_ = true;
    Played p;
    p.arena = arena;
    p.level = session.level();
    p.won = complete;
    p.seconds = engine::Time::time() - levelStart_;
    if (auto* truck = engine::findWithTag("Player"))
        if (auto* h = truck->getComponent<game::HealthScript>()) p.healthLeft = std::max(0.0f, h->healthRatio());
    p.wrecked = int(wrecks_.size());
    p.attempt = ++attempts_[{arena, p.level}];
    played_.push_back(p);
    say(fmt::format("{} level {} {} in {:.0f} s, health left {:.0f}%, {} trucks wrecked, try {}", arena ? "arena" : "stunt", p.level,
                    p.won ? "won" : "lost", p.seconds, p.healthLeft * 100.0f, p.wrecked, p.attempt));
}

// A wave that goes on far longer than any the bot wins is worth a look: where every truck is.
void Autoplay::reportLongWave() {
    waveReported_ = true;
    say(fmt::format("wave {} still on after {:.0f} s", wave_ + 1, kLongWave));
    auto describe = [](const char* who, engine::GameObject& o) {
        glm::vec3 p = o.transform.position();
        auto* h = o.getComponent<game::HealthScript>();
        auto* c = o.getComponent<vehicle::TruckController>();
        auto* ai = o.getComponent<vehicle::DrivingAI>();
        say(fmt::format("  {} '{}' at ({:.1f}, {:.1f}, {:.1f}), active {}, health {}, upright {}, speed {:.1f}, gas {:.1f} brake {:.1f} "
                        "steer {:.1f}{}, ai {}{}",
                        who, o.name, p.x, p.y, p.z, o.activeInHierarchy(),
                        h ? fmt::format("{:.0f} ({})", h->currentHealth, h->enabled() ? "on" : "off") : "none",
                        c ? (c->needsRighting() ? "no" : "yes") : "?", c ? c->speed() : 0.0f, c ? c->gasInput : 0.0f,
                        c ? c->brakeInput : 0.0f, c ? c->steerInput : 0.0f,
                        c && c->direction == vehicle::DriveDirection::Reverse ? " reverse" : "", ai ? (ai->enabled() ? "on" : "off") : "none",
                        ai && ai->backingOff() ? " backing off" : ""));
    };
    if (auto* truck = engine::findWithTag("Player")) describe("player", *truck);
    for (auto* o : engine::findAllWithTag("Enemy")) describe("opponent", *o);
}

vehicle::DrivingAI* Autoplay::driver(engine::GameObject& truck) {
    auto* ai = truck.getComponent<vehicle::DrivingAI>();
    if (ai) return ai;
    auto* controller = truck.getComponent<vehicle::TruckController>();
    if (!controller) return nullptr;
    controller->externalController = true;
    ai = truck.addComponent<vehicle::DrivingAI>();
    // A player cannot teleport: the bot's own truck rights itself only through the flip control.
    ai->selfRighting = false;
    // The opponents are the point of the drive, not something to swerve round.
    ai->quarryTag = "Enemy";
    // Slow into the turn when the target is off to the side: two trucks that chase each other at
    // speed only circle.
    ai->cornerSpeed = skill_.cornerSpeed;
    ai->topSpeed = skill_.topSpeed;
    return ai;
}

void Autoplay::keepUpright(engine::GameObject& truck) {
    auto* controller = truck.getComponent<vehicle::TruckController>();
    if (!controller || !controller->canControl) return;
    tippedFor_ = controller->needsRighting() ? tippedFor_ + engine::Time::deltaTime() : 0.0f;
    // A second on its side or roof is enough to know it will not fall back by itself.
    if (tippedFor_ > skill_.flipAfter && tap("DrivingButtons/Flip")) {
        tippedFor_ = 0.0f;
        say("flipped the truck back on its wheels");
    }
}

void Autoplay::glance(engine::GameObject& truck) {
    bool lost = !stillWreckable(target_);
    bool keep = skill_.targets == BotSkill::Targets::Stays && !lost;
    if (!keep) target_ = nearestOpponent(truck.transform.position());
    if (!target_) return;
    if (lost) reacting_ = skill_.reactionSeconds;
    aim_ = skill_.leadsTarget ? aimPoint(truck, *target_) : target_->transform.position();
    if (skill_.aimNoise > 0.0f) {
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        glm::vec2 stray;
        do stray = {unit(random_), unit(random_)};
        while (glm::length(stray) > 1.0f);
        aim_ += glm::vec3(stray.x, 0.0f, stray.y) * skill_.aimNoise;
    }
}

void Autoplay::drive(const game::LevelSession& session) {
    if (!skill_.drives) return;
    auto* truck = engine::findWithTag("Player");
    if (!truck) return;
    keepUpright(*truck);
    if (session.stunt()) {
        if (auto* course = engine::findObjectOfType<game::StuntCourse>()) stuntDriver_.drive(*truck, *course);
        return;
    }
    auto* ai = driver(*truck);
    if (!ai) return;
    nextGlance_ -= engine::Time::deltaTime();
    if (nextGlance_ <= 0.0f) {
        glance(*truck);
        nextGlance_ = skill_.glanceSeconds;
    }
    bool meeting = false;
    if (skill_.meetsCharges)
        if (auto* charger = chargingOpponent(*truck)) {
            target_ = charger;
            aim_ = charger->transform.position();
            meeting = true;
        }
    if (!target_ || (!meeting && !stillPresent(target_))) {
        target_ = nullptr;
        ai->clearDestination();
        return;
    }
    if (reacting_ > 0.0f && !meeting) {
        // Off the gas and braking while it finds the new target: the driver lets the controls go.
        reacting_ -= engine::Time::deltaTime();
        ai->setEnabled(false);
        if (auto* controller = ai->controller()) {
            controller->gasInput = 0.0f;
            controller->brakeInput = 1.0f;
        }
        return;
    }
    ai->setEnabled(true);
    // Pinned in a corner or against the scenery, charging and backing within a few metres while the
    // opponents come at it from the side: break out to the open floor of the spawn for a moment.
    glm::vec3 at = truck->transform.position();
    if ((pinCheck_ -= engine::Time::deltaTime()) <= 0.0f) {
        pinCheck_ = kPinnedSeconds;
        if (flatDistance(at, pinnedFrom_) < kPinnedDistance) {
            breakOut_ = kBreakOutSeconds;
            breakOutTo_ = game::ArenaLevelData::kPlayerSpawn;
        }
        pinnedFrom_ = at;
    }
    if (breakOut_ > 0.0f) {
        breakOut_ -= engine::Time::deltaTime();
        ai->setDestination(breakOutTo_);
        return;
    }
    ai->setDestination(aim_);
    // Pushing at walking pace does little damage: stuck close in, back off and charge again, as a
    // player would. A hit alone is no reason to reverse: at walking pace a fast opponent hurts most.
    auto* controller = ai->controller();
    if (!controller) return;
    bool hit = controller->crashCount() != crashes_;
    crashes_ = controller->crashCount();
    bool touching = flatDistance(at, target_->transform.position()) < 7.0f;
    bool pushing = controller->speed() < 8.0f && touching;
    scrumFor_ = pushing && !ai->backingOff() ? scrumFor_ + engine::Time::deltaTime() : 0.0f;
    // Two trucks chasing each other's tails can orbit as far as 20 m apart.
    bool close = flatDistance(at, target_->transform.position()) < 25.0f;
    circlingFor_ = close && !hit && !ai->backingOff() ? circlingFor_ + engine::Time::deltaTime() : 0.0f;
    if (hit) circlesBroken_ = 0;
    if (!meeting && circlingFor_ > kCircling && ++circlesBroken_ > 1) {
        breakOut_ = kBreakOutSeconds;
        const glm::vec3 spawn = game::ArenaLevelData::kPlayerSpawn, middle{0.0f};
        breakOutTo_ = flatDistance(at, spawn) > flatDistance(at, middle) ? spawn : middle;
        circlesBroken_ = 0;
        circlingFor_ = 0.0f;
        return;
    }
    if (!meeting && (scrumFor_ > skill_.scrumSeconds || circlingFor_ > kCircling)) {
        ai->backOff(0.8f);
        scrumFor_ = 0.0f;
        circlingFor_ = 0.0f;
    }
}

std::string Autoplay::summary() const {
    int won = 0, lost = 0;
    std::string levels;
    for (const auto& p : played_) {
        (p.won ? won : lost) += 1;
        levels += fmt::format("{}{}{}", levels.empty() ? "" : " ", p.arena ? "A" : "S", p.level) + (p.won ? "" : "x");
    }
    // The saved level is the next one to play, one past the last once all are won.
    int arena = std::min(engine::Prefs::getInt(game::Constant::level, 0), game::Constant::kArenaLevels);
    int stunt = std::min(engine::Prefs::getInt(game::Constant::stuntLevel, 0), game::Constant::kStuntLevels);
    return fmt::format("autoplay: {} frames, {} taps, {} levels played, {} won, {} lost (x), arena levels to {} and stunt courses to {} open, "
                       "{:.0f} s played, campaign {}, skill {}\nautoplay: levels {}\n",
                       frames_, taps_, played_.size(), won, lost, arena, stunt, engine::Time::realtimeSinceStartup(),
                       campaignComplete() ? "complete" : "not complete", skill_.name(), levels);
}

} // namespace app
