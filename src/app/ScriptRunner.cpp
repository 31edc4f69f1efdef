#include "app/ScriptRunner.hpp"

#include "app/BotSkill.hpp"
#include "app/ScriptParser.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/EventSink.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/level/build/StuntCourse.hpp"

#include <fmt/format.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

namespace app {

namespace {

// The least distance between an active object tagged `a` and one tagged `b` (none: the largest float).
float nearestBetween(const std::string& a, const std::string& b) {
    // Starting from the largest float makes "no such pair" look infinitely far, so until-near goes
    // on waiting. An object is never paired with itself, which would give 0 when both tags are the
    // same.
    float best = std::numeric_limits<float>::max();
    for (auto* x : engine::findAllWithTag(a))
        for (auto* y : engine::findAllWithTag(b))
            if (x != y && x->activeInHierarchy() && y->activeInHierarchy())
                best = std::min(best, glm::distance(x->transform.position(), y->transform.position()));
    return best;
}

// Walks depth first, parent before children. Without `hiddenToo` the walk stops at an inactive
// object, which is enough because nothing below it can be active in the hierarchy.
void collect(engine::GameObject* o, bool hiddenToo, std::vector<engine::GameObject*>& out) {
    if (!engine::alive(o) || (!hiddenToo && !o->activeInHierarchy())) return;
    out.push_back(o);
    for (auto* ch : o->children()) collect(ch, hiddenToo, out);
}

// The objects kept across loads are searched as well as the active scene, so one name present in
// both counts as two matches.
std::vector<engine::GameObject*> sceneObjects(bool hiddenToo) {
    std::vector<engine::GameObject*> out;
    if (auto* s = engine::SceneManager::activeScene())
        for (auto* r : s->roots()) collect(r, hiddenToo, out);
    for (auto* r : engine::SceneManager::persistentScene().roots()) collect(r, hiddenToo, out);
    return out;
}

// Writes one line for the object and then its children, two blanks deeper per level. "(inactive)"
// reflects the object's own switch, so a child hidden only by its parent is not marked. A position
// at the origin is left out.
void dumpObject(engine::GameObject* o, int depth, std::ostringstream& out) {
    out << std::string(size_t(depth) * 2, ' ') << o->name;
    if (o->tag != "Untagged") out << " [" << o->tag << "]";
    if (!o->activeSelf()) out << " (inactive)";
    glm::vec3 p = o->transform.position();
    if (p != glm::vec3(0.0f)) out << fmt::format(" @({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
    out << "\n";
    for (auto* ch : o->children())
        if (!ch->destroyed()) dumpObject(ch, depth + 1, out);
}

} // namespace

ScriptRunner::ParseResult ScriptRunner::parse(std::string_view text) { return ScriptParser::parse(text); }

ScriptRunner::ScriptRunner(std::function<void()> stepFrame, std::function<bool(const std::string&)> screenshot)
    : stepFrame_(std::move(stepFrame)), screenshot_(std::move(screenshot)) {}

std::vector<engine::GameObject*> ScriptRunner::matchPath(std::string_view path, bool hiddenToo) {
    std::vector<std::string_view> parts;
    size_t p = 0;
    while (p <= path.size()) {
        size_t s = path.find('/', p);
        auto part = path.substr(p, s == std::string_view::npos ? std::string_view::npos : s - p);
        // Empty parts are dropped, so "/A//B" means the same as "A/B".
        if (!part.empty()) parts.push_back(part);
        if (s == std::string_view::npos) break;
        p = s + 1;
    }
    std::vector<engine::GameObject*> out;
    // A path without names matches nothing; parts.back() below needs at least one.
    if (parts.empty()) return out;
    for (auto* o : sceneObjects(hiddenToo)) {
        if (o->name != parts.back()) continue;
        // Earlier names must be ancestors, in order, nearest last.
        int want = int(parts.size()) - 2;
        // Climbs from the parent and ticks off the wanted names from last to first, passing over
        // others in between. "Canvas/Play" finds Play under Canvas/Panel: Panel is skipped, Canvas
        // brings `want` from 0 to -1. With a single name `want` starts at -1, so the object
        // matches at any depth.
        for (auto* a = o->parent(); a && want >= 0; a = a->parent())
            if (a->name == parts[size_t(want)]) --want;
        if (want < 0) out.push_back(o);
    }
    return out;
}

std::string ScriptRunner::dumpTree() {
    std::ostringstream out;
    if (auto* s = engine::SceneManager::activeScene()) {
        out << "scene " << s->name() << "\n";
        for (auto* r : s->roots()) dumpObject(r, 1, out);
    }
    out << "kept across loads\n";
    for (auto* r : engine::SceneManager::persistentScene().roots()) dumpObject(r, 1, out);
    return out.str();
}

bool ScriptRunner::fail(const Command& c, const std::string& message) {
    error_ = ScriptParser::printable(fmt::format("script:{}: {}", c.line, message));
    return false;
}

// Several matches are a failure, just like none, so that a tap or text check never depends on
// which object happens to come first.
engine::GameObject* ScriptRunner::one(const Command& c, const std::string& path) {
    auto found = matchPath(path);
    if (found.size() == 1) return found[0];
    if (found.empty())
        fail(c, "expected an active object at " + path + ", found none");
    else
        fail(c, fmt::format("expected one active object at {}, found {}", path, found.size()));
    return nullptr;
}

// Two sources can end the run: the script's own quit command and the game or platform asking to
// close.
bool ScriptRunner::stopped() const { return quit_ || engine::Application::quitRequested(); }

void ScriptRunner::frames(int n) {
    for (int i = 0; i < n && !stopped(); ++i) {
        if (courseDriver_) driveCourse();
        if (seatDriver_) seatDriver_->beforeFrame();
        stepFrame_();
        for (auto [k, seat] : keysToRelease_) engine::Input::setKey(k, false, seat);
        keysToRelease_.clear();
    }
}

// Truck and course are looked up anew each frame, so no pointer is held across a scene change.
// While either is missing, the driver does nothing.
void ScriptRunner::driveCourse() {
    auto* truck = engine::findWithTag("Player");
    auto* course = engine::findObjectOfType<game::StuntCourse>();
    if (truck && course) courseDriver_->drive(*truck, *course);
}

int ScriptRunner::run(const std::vector<Command>& commands) {
    for (const auto& c : commands) {
        // The game asked to quit (its window closed, a SIGTERM): the script ends where it is.
        if (engine::Application::quitRequested()) {
            engine::logWarning(fmt::format("script:{}: not run: the game was asked to quit", c.line));
            return Passed;
        }
        // A command that fails because the game was asked to quit in the middle of it does not
        // fail the script; the next turn of the loop logs where it ended.
        if (!execute(c) && !engine::Application::quitRequested()) return Failed;
        if (quit_) return Passed;
    }
    return Passed;
}

bool ScriptRunner::execute(const Command& c) {
    const auto& a = c.args;
    const std::string& n = c.name;
    auto seconds = [](const std::string& s) { return std::strtod(s.c_str(), nullptr); };
    auto toFrames = [](double s) { return int(std::llround(s * kFramesPerSecond)); };

    if (n == "wait") {
        frames(toFrames(seconds(a[0])));
    } else if (n == "frames") {
        frames(std::atoi(a[0].c_str()));
    } else if (n == "until-scene" || n == "until-active") {
        double timeout = a.size() > 1 ? seconds(a[1]) : 30.0;
        int limit = toFrames(timeout);
        auto holds = [&] {
            if (n == "until-scene") return engine::SceneManager::activeSceneName() == a[0];
            return matchPath(a[0]).size() == 1;
        };
        int i = 0;
        while (!holds() && i < limit && !stopped()) {
            frames(1);
            ++i;
        }
        if (!holds() && !stopped()) {
            if (n == "until-scene")
                return fail(c, fmt::format("expected scene {} within {}s, found {}", a[0], timeout,
                                           engine::SceneManager::activeSceneName()));
            return fail(c, fmt::format("expected an active object at {} within {}s, found {}", a[0], timeout,
                                       matchPath(a[0]).empty() ? std::string("none") : std::to_string(matchPath(a[0]).size())));
        }
    } else if (n == "until-near") {
        double timeout = a.size() > 3 ? seconds(a[3]) : 30.0;
        float reach = float(seconds(a[2]));
        int limit = toFrames(timeout), i = 0;
        while (nearestBetween(a[0], a[1]) > reach && i < limit && !quit_) {
            frames(1);
            ++i;
        }
        float d = nearestBetween(a[0], a[1]);
        if (d > reach)
            return fail(c, fmt::format("expected a {} within {} of a {} within {}s, found {}", a[0], reach, a[1], timeout,
                                       d == std::numeric_limits<float>::max() ? std::string("none") : fmt::format("{:.1f}", d)));
    } else if (n == "expect-away") {
        glm::vec3 from{float(seconds(a[1])), float(seconds(a[2])), float(seconds(a[3]))};
        float least = float(seconds(a[4]));
        auto found = engine::findAllWithTag(a[0]);
        if (found.empty()) return fail(c, "expected an object tagged " + a[0] + ", found none");
        for (auto* o : found)
            if (float d = glm::distance(o->transform.position(), from); d < least)
                return fail(c, fmt::format("expected {} at least {} from ({}, {}, {}), found {:.1f}", o->name, least, a[1], a[2], a[3], d));
    } else if (n == "tap" || n == "press" || n == "release") {
        // A player's own button is in their seat's HUD.
        const std::string path = c.player ? fmt::format("Seat{}/{}", c.player, a[0]) : a[0];
        auto* o = one(c, path);
        if (!o) return false;
        auto* b = o->getComponent<engine::Button>();
        if (!b) return fail(c, "expected a button at " + path + ", found an object without one");
        if (!b->isActiveAndEnabled()) return fail(c, "expected an enabled button at " + path + ", found it disabled");
        if (n == "tap") {
            if (!b->interactable) return fail(c, "expected an interactable button at " + path + ", found it not interactable");
            b->click();
        } else if (n == "press") {
            if (!b->interactable) return fail(c, "expected an interactable button at " + path + ", found it not interactable");
            b->setPressed(true);
        } else {
            b->setPressed(false);
        }
    } else if (n == "key") {
        auto k = ScriptParser::key(a[0]);
        // Player 1's unless the script names another.
        const int seat = c.player ? c.player : 1;
        engine::Input::setKey(k, true, seat);
        if (a.size() == 2) {
            // Held for that long, then let go after the last of those frames.
            frames(std::max(1, toFrames(seconds(a[1]))));
            engine::Input::setKey(k, false, seat);
        } else {
            keysToRelease_.push_back({k, seat});
        }
    } else if (n == "key-place") {
        // A tap of the key at that place, as the window would report it: its name, and the game keys bound to it.
        engine::Input::setKeyNameDown(a[0]);
        for (const auto& b : engine::InputBindings::all())
            if (b.source == engine::InputBinding::Source::Keyboard && b.name == a[0]) {
                engine::Input::setKey(b.key, true, b.seat);
                keysToRelease_.push_back({b.key, b.seat});
            }
    } else if (n == "set-pref") {
        if (a[1] == "int")
            engine::Prefs::setInt(a[0], int(std::stoll(a[2])));
        else
            engine::Prefs::setString(a[0], a[2]);
    } else if (n == "delete-pref") {
        engine::Prefs::deleteKey(a[0]);
    } else if (n == "expect-pref") {
        char t = engine::Prefs::typeOf(a[0]);
        std::string found;
        if (t == 0) found = "no key";
        else if (t == 'i') found = std::to_string(engine::Prefs::getInt(a[0]));
        else if (t == 'f') found = fmt::format("{}", engine::Prefs::getFloat(a[0]));
        else found = engine::Prefs::getString(a[0]);
        bool equal = t != 0 && found == a[1];
        if (!equal && t == 'f') {
            double want;
            equal = ScriptParser::parseDouble(a[1], want) && std::abs(want - engine::Prefs::getFloat(a[0])) < 1e-4;
        }
        if (!equal) return fail(c, fmt::format("expected {} = {}, found {}", a[0], a[1], found));
    } else if (n == "expect-no-pref") {
        if (engine::Prefs::hasKey(a[0])) return fail(c, fmt::format("expected no key {}, found one", a[0]));
    } else if (n == "expect-scene") {
        if (engine::SceneManager::activeSceneName() != a[0])
            return fail(c, fmt::format("expected scene {}, found {}", a[0], engine::SceneManager::activeSceneName()));
    } else if (n == "expect-active") {
        if (!one(c, a[0])) return false;
    } else if (n == "expect-inactive") {
        // A path that names nothing proves nothing: the object must be there, hidden.
        if (matchPath(a[0], true).empty()) return fail(c, "expected a hidden object at " + a[0] + ", found no object at that path");
        auto found = matchPath(a[0]);
        if (!found.empty()) return fail(c, fmt::format("expected no active object at {}, found {}", a[0], found.size()));
    } else if (n == "expect-focus") {
        auto* o = one(c, a[0]);
        if (!o) return false;
        // The button itself, or any inside it: a dialog keeps the focus to itself.
        auto* focused = engine::UiFocus::focused();
        const engine::GameObject* at = focused ? &focused->gameObject() : nullptr;
        while (at && at != o) at = at->parent();
        if (!at)
            return fail(c, fmt::format("expected the focus on or in {}, found it on {}", a[0], focused ? focused->gameObject().name : "nothing"));
    } else if (n == "expect-gone") {
        if (auto found = matchPath(a[0], true); !found.empty())
            return fail(c, fmt::format("expected no object at {}, found {} (shown or hidden)", a[0], found.size()));
    } else if (n == "expect-text") {
        auto* o = one(c, a[0]);
        if (!o) return false;
        auto* t = o->getComponent<engine::Text>();
        if (!t) return fail(c, "expected a text at " + a[0] + ", found an object without one");
        if (t->text != a[1]) return fail(c, fmt::format("expected text \"{}\", found \"{}\"", a[1], t->text));
    } else if (n == "expect-log") {
        if (!engine::Log::contains(a[0])) return fail(c, fmt::format("expected a log line containing \"{}\", found none", a[0]));
    } else if (n == "expect-no-log") {
        if (engine::Log::contains(a[0])) return fail(c, fmt::format("expected no log line containing \"{}\", found one", a[0]));
    } else if (n == "expect-event" || n == "expect-no-event" || n == "expect-event-count") {
        int count = engine::EventSink::count(a[0]);
        if (n == "expect-event" && count == 0) return fail(c, fmt::format("expected event {}, found none", a[0]));
        if (n == "expect-no-event" && count != 0) return fail(c, fmt::format("expected no event {}, found {}", a[0], count));
        if (n == "expect-event-count" && count != std::atoi(a[1].c_str()))
            return fail(c, fmt::format("expected {} events {}, found {}", a[1], a[0], count));
    } else if (n == "clock-advance") {
        engine::Clock::advance(seconds(a[0]));
    } else if (n == "damage") {
        float amount = float(seconds(a[1]));
        if (!damage_) return fail(c, "expected a damage rule, found none in this build");
        for (auto* o : engine::findAllWithTag(a[0]))
            if (engine::alive(o)) damage_(*o, amount);
    } else if (n == "dump") {
        std::cout << dumpTree() << std::flush;
    } else if (n == "screenshot") {
        if (!screenshot_ || !screenshot_(a[0])) engine::log("script: screenshot " + a[0] + " not taken (no window)");
    } else if (n == "quit") {
        quit_ = true;
    } else if (n == "drive-course") {
        auto skill = a.empty() ? std::optional<BotSkill>() : BotSkill::named(a[0]);
        if (!a.empty() && !skill) return fail(c, fmt::format("no bot skill '{}' (one of {})", a[0], BotSkill::kNames));
        courseDriver_.emplace();
        if (skill) {
            courseDriver_->pace = skill->stuntPace;
            courseDriver_->takeOffBias = skill->takeOffBias;
        }
    } else if (n == "drive-seats") {
        auto seats = SeatBot::parseSeats(a[0]);
        if (!seats) return fail(c, fmt::format("expected seats 1, 2 or 1,2, found '{}'", a[0]));
        auto skill = a.size() > 1 ? BotSkill::named(a[1]) : BotSkill::named("expert");
        if (!skill) return fail(c, fmt::format("no bot skill '{}' (one of {})", a[1], BotSkill::kNames));
        seatDriver_.emplace(*seats, *skill, false);
    }
    return true;
}

} // namespace app
