#include "app/SeatBot.hpp"

#include "app/ScriptRunner.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/MatchHud.hpp"
#include "game/level/MatchReferee.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace app {

namespace {
const std::string kMatchScene = "GamePlayTwo";

void say(const std::string& what) {
    const std::string line = fmt::format("autoplay: {:7.1f} s  {}", engine::Time::realtimeSinceStartup(), what);
    engine::log(line);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool standing(const engine::GameObject* o) {
    if (!engine::alive(o) || !o->activeInHierarchy()) return false;
    auto* h = o->getComponent<game::HealthScript>();
    return h && h->isActiveAndEnabled() && h->currentHealth > 0.0f;
}

bool tap(const std::string& path) {
    auto found = ScriptRunner::matchPath(path);
    if (found.size() != 1) return false;
    auto* b = found[0]->getComponent<engine::Button>();
    return b && b->interactable && b->click();
}

std::string textAt(const std::string& path) {
    auto found = ScriptRunner::matchPath(path);
    auto* t = found.size() == 1 ? found[0]->getComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string();
}
} // namespace

std::optional<std::vector<int>> SeatBot::parseSeats(const std::string& text) {
    std::vector<int> seats;
    size_t at = 0;
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (part != "1" && part != "2") return std::nullopt;
        int seat = part[0] - '0';
        if (std::find(seats.begin(), seats.end(), seat) != seats.end()) return std::nullopt;
        seats.push_back(seat);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    std::sort(seats.begin(), seats.end());
    return seats;
}

SeatBot::SeatBot(std::vector<int> seats, BotSkill skill, bool runsMenus)
    : seats_(std::move(seats)), skill_(skill), runsMenus_(runsMenus && seats_.size() == kSeats) {
    engine::log(fmt::format("autoplay: the bot drives seat {} of a two-player match ({})", fmt::join(seats_, ","), skill_.name()));
}

bool SeatBot::drives(int seat) const { return std::find(seats_.begin(), seats_.end(), seat) != seats_.end(); }

void SeatBot::beforeFrame() {
    const std::string scene = engine::SceneManager::activeSceneName();
    if (scene != lastScene_) {
        if (runsMenus_) say("in " + scene);
        lastScene_ = scene;
        cooldown_ = 60;
        resultNoted_ = false;
        state_ = {};
    }
    if (auto* m = scene == kMatchScene ? engine::findObjectOfType<game::MatchReferee>() : nullptr) {
        if (m->playing())
            for (int seat : seats_) drive(*m, seat - 1);
        match(*m);
    }
    if (!runsMenus_) return;
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (scene == "MainMenu") menu();
    if (scene == kMatchScene && resultNoted_ && tap("MatchResults/OnHomePressed")) cooldown_ = 60;
}

engine::GameObject* SeatBot::pickTarget(game::MatchReferee& match, int seat) const {
    auto* own = match.seats[size_t(seat)].truck;
    if (match.kind == game::MatchSetup::Kind::Versus) {
        auto* rival = match.seats[size_t(1 - seat)].truck;
        if (standing(rival)) return rival;
    }
    // The nearest opponent still standing (in versus while the rival is down, the roamers).
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto* o : engine::findAllWithTag("Enemy")) {
        if (!standing(o)) continue;
        float d = flatDistance(own->transform.position(), o->transform.position());
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

void SeatBot::drive(game::MatchReferee& match, int seat) {
    auto* truck = match.seats[size_t(seat)].truck;
    if (!standing(truck)) return;
    auto* controller = truck->getComponent<vehicle::TruckController>();
    if (!controller) return;
    auto& st = state_[size_t(seat)];
    const float dt = engine::Time::deltaTime();
    // A truck on its side or roof for longer than the skill's patience is put back on its wheels, as
    // the flip control does.
    st.tipped = controller->needsRighting() ? st.tipped + dt : 0.0f;
    if (st.tipped > skill_.flipAfter && controller->canControl) {
        controller->setUpright();
        st.tipped = 0.0f;
    }
    auto* ai = truck->getComponent<vehicle::DrivingAI>();
    if (!ai) {
        controller->externalController = true;
        ai = truck->addComponent<vehicle::DrivingAI>();
        ai->selfRighting = false;
        ai->quarryTag = match.kind == game::MatchSetup::Kind::Versus ? "Player" : "Enemy";
        ai->cornerSpeed = skill_.cornerSpeed;
        ai->topSpeed = skill_.topSpeed;
    }
    if ((st.retarget -= dt) <= 0.0f || !standing(st.target)) {
        st.target = pickTarget(match, seat);
        st.retarget = skill_.glanceSeconds;
    }
    if (!st.target) {
        ai->clearDestination();
        return;
    }
    ai->setDestination(st.target->transform.position());
    // After a hit or pushing at walking pace, back off for a run-up and charge again.
    const bool hit = controller->crashCount() != st.crashes;
    st.crashes = controller->crashCount();
    const bool touching = flatDistance(truck->transform.position(), st.target->transform.position()) < 7.0f;
    st.scrum = controller->speed() < 8.0f && touching && !ai->backingOff() ? st.scrum + dt : 0.0f;
    if ((hit && touching) || st.scrum > skill_.scrumSeconds) {
        ai->backOff(0.8f);
        st.scrum = 0.0f;
    }
}

void SeatBot::match(game::MatchReferee& m) {
    if (resultNoted_ || !m.result() || !engine::alive(m.hud) || !m.hud->resultsShown()) return;
    resultNoted_ = true;
    std::string line = fmt::format("{} in {}: {}", m.kind == game::MatchSetup::Kind::Versus ? "versus" : "co-op", m.arena,
                                   game::MatchReferee::resultTitle(*m.result()));
    for (int s = 0; s < kSeats; ++s) {
        const auto& st = m.stats(s);
        line += fmt::format(", player {} {} wrecks {} hits {:.0f} km/h", s + 1, st.wrecks, st.hits, st.topSpeed);
    }
    if (m.kind == game::MatchSetup::Kind::Versus) line += fmt::format(", score {}:{}", m.score().score(0), m.score().score(1));
    say(line);
    results_.push_back(line);
    // Let the results stand a moment, as players would read them, before going home.
    cooldown_ = 180;
}

void SeatBot::menu() {
    if (results_.size() >= 2) {
        if (!quitAsked_) {
            quitAsked_ = true;
            say("a versus match and a co-op level played");
            engine::Application::quit();
        }
        return;
    }
    for (const char* p : {"ConsentForm/Accept", "TestAdvertClose", "CPInter/crossImage", "WelcomeBonusCollect", "dailyBonusUIObject/Bonus0"})
        if (tap(p)) {
            cooldown_ = 30;
            return;
        }
    if (ScriptRunner::matchPath("TwoPlayerSetup").size() == 1) {
        // First a versus match, then a co-op level.
        const std::string want = results_.empty() ? "VERSUS" : "CO-OP WAVES";
        if (textAt("MatchKind/Text") != want) {
            tap("MatchKind/Next");
        } else if (tap("OnTwoPlayerStart")) {
            say("starting a two-player " + want);
        }
        cooldown_ = 30;
        return;
    }
    for (const char* p : {"TwoPlayerModCard", "CharSelectionCanvas/goButton", "CarSelectionCanvas/goButton", "menuCanvas/PlayBtn"})
        if (tap(p)) {
            cooldown_ = 30;
            return;
        }
}

std::string SeatBot::summary() const {
    return fmt::format("autoplay: {} two-player matches played{}{}\n", results_.size(), results_.empty() ? "" : ": ", fmt::join(results_, "; "));
}

} // namespace app
