#include "app/ScriptRunner.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/EventSink.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/build/StuntCourse.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

namespace app {

namespace {

struct Spec {
    size_t minArgs;
    size_t maxArgs;
};

const std::map<std::string, Spec, std::less<>>& commandSpecs() {
    static const std::map<std::string, Spec, std::less<>> specs{
        {"wait", {1, 1}},         {"frames", {1, 1}},       {"until-scene", {1, 2}},      {"until-active", {1, 2}},
        {"tap", {1, 1}},          {"press", {1, 1}},        {"release", {1, 1}},          {"key", {1, 2}},
        {"set-pref", {3, 3}},     {"delete-pref", {1, 1}},  {"expect-pref", {2, 2}},      {"expect-no-pref", {1, 1}},
        {"expect-scene", {1, 1}}, {"expect-active", {1, 1}}, {"expect-inactive", {1, 1}}, {"expect-text", {2, 2}},
        {"expect-log", {1, 1}},   {"expect-no-log", {1, 1}}, {"expect-event", {1, 1}},    {"expect-no-event", {1, 1}},
        {"expect-event-count", {2, 2}}, {"clock-advance", {1, 1}}, {"damage", {2, 2}},    {"dump", {0, 0}},
        {"screenshot", {1, 1}},   {"quit", {0, 0}},         {"until-near", {3, 4}},       {"expect-away", {5, 5}},
        {"drive-course", {0, 0}},         {"expect-gone", {1, 1}},
    };
    return specs;
}

// The game's keys by what they do, plus the keyboard names they sit on.
const std::map<std::string, engine::Key, std::less<>>& keyNames() {
    using engine::Key;
    static const std::map<std::string, Key, std::less<>> keys{
        {"back", Key::Back},        {"pause", Key::P},           {"rear-view", Key::C},        {"repair", Key::R},
        {"gas", Key::Up},           {"brake", Key::Down},        {"left", Key::Left},          {"right", Key::Right},
        {"handbrake", Key::Space},  {"press", Key::Enter},       {"focus-next", Key::Tab},     {"focus-up", Key::Up},
        {"focus-down", Key::Down},  {"focus-left", Key::Left},   {"focus-right", Key::Right},
        {"up", Key::Up},            {"down", Key::Down},         {"space", Key::Space},        {"enter", Key::Enter},
        {"tab", Key::Tab},          {"p", Key::P},               {"c", Key::C},                {"r", Key::R},
        {"w", Key::W},              {"a", Key::A},               {"s", Key::S},                {"d", Key::D},
        {"flip", Key::F},           {"f", Key::F},
    };
    return keys;
}

std::string keyList() {
    std::string out;
    for (auto& [name, _] : keyNames()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

bool parseDouble(std::string_view s, double& out) {
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtod(tmp.c_str(), &end);
    return end && *end == '\0' && !tmp.empty() && std::isfinite(out);
}

bool parseInt(std::string_view s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits a line into tokens; a double-quoted token may hold blanks (\" and \\ escape inside quotes).
bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '#') break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    tok.push_back(line[i++]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    tok.push_back(c);
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tok.push_back(line[i++]);
        }
        out.push_back(std::move(tok));
    }
    return true;
}

// A script runs at most a day of game time in one step: longer waits, holds and timeouts are typing
// slips, and beyond it the count of frames would not fit.
constexpr double kMaxScriptSeconds = 86400;
constexpr long long kMaxScriptFrames = 86400LL * 60;
// Distances, points and damage amounts are floats; beyond this they are no longer meaningful.
constexpr double kMaxScriptMagnitude = 1e9;

std::string validate(const ScriptRunner::Command& c) {
    const auto& a = c.args;
    double d;
    long long n;
    const std::string upToADay = fmt::format(" (0 to {:.0f})", kMaxScriptSeconds);
    if ((c.name == "wait" || c.name == "clock-advance") && !parseDouble(a[0], d)) return "expected a number of seconds, found '" + a[0] + "'";
    if (c.name == "wait" && (d < 0 || d > kMaxScriptSeconds))
        return "expected a number of seconds" + upToADay + ", found '" + a[0] + "'";
    if (c.name == "frames" && (!parseInt(a[0], n) || n < 0 || n > kMaxScriptFrames))
        return fmt::format("expected a number of frames (0 to {}), found '{}'", kMaxScriptFrames, a[0]);
    if ((c.name == "until-scene" || c.name == "until-active") && a.size() == 2 &&
        (!parseDouble(a[1], d) || d < 0 || d > kMaxScriptSeconds))
        return "expected a timeout in seconds" + upToADay + ", found '" + a[1] + "'";
    if (c.name == "key" && !keyNames().count(a[0])) return "expected a key name (" + keyList() + "), found '" + a[0] + "'";
    if (c.name == "key" && a.size() == 2 && (!parseDouble(a[1], d) || d <= 0 || d > kMaxScriptSeconds))
        return "expected how many seconds to hold the key" + upToADay + ", found '" + a[1] + "'";
    if (c.name == "set-pref") {
        if (a[1] != "int" && a[1] != "string") return "expected type int or string, found '" + a[1] + "'";
        if (a[1] == "int" && (!parseInt(a[2], n) || n < INT32_MIN || n > INT32_MAX)) return "expected a 32-bit integer, found '" + a[2] + "'";
    }
    if (c.name == "expect-event-count" && (!parseInt(a[1], n) || n < 0)) return "expected a count, found '" + a[1] + "'";
    const std::string magnitude = fmt::format(" of at most {:g}", kMaxScriptMagnitude);
    if (c.name == "damage" && (!parseDouble(a[1], d) || std::abs(d) > kMaxScriptMagnitude))
        return "expected a damage amount" + magnitude + ", found '" + a[1] + "'";
    if (c.name == "until-near") {
        if (!parseDouble(a[2], d) || d < 0 || d > kMaxScriptMagnitude) return "expected a distance" + magnitude + ", found '" + a[2] + "'";
        if (a.size() > 3 && (!parseDouble(a[3], d) || d < 0 || d > kMaxScriptSeconds))
            return "expected a timeout in seconds" + upToADay + ", found '" + a[3] + "'";
    }
    if (c.name == "expect-away")
        for (size_t i = 1; i < a.size(); ++i)
            if (!parseDouble(a[i], d) || std::abs(d) > kMaxScriptMagnitude)
                return "expected a point and a distance" + magnitude + ", found '" + a[i] + "'";
    return {};
}

// The least distance between an active object tagged `a` and one tagged `b` (none: the largest float).
float nearestBetween(const std::string& a, const std::string& b) {
    float best = std::numeric_limits<float>::max();
    for (auto* x : engine::findAllWithTag(a))
        for (auto* y : engine::findAllWithTag(b))
            if (x != y && x->activeInHierarchy() && y->activeInHierarchy())
                best = std::min(best, glm::distance(x->transform.position(), y->transform.position()));
    return best;
}

void collect(engine::GameObject* o, bool hiddenToo, std::vector<engine::GameObject*>& out) {
    if (!engine::alive(o) || (!hiddenToo && !o->activeInHierarchy())) return;
    out.push_back(o);
    for (auto* ch : o->children()) collect(ch, hiddenToo, out);
}

std::vector<engine::GameObject*> sceneObjects(bool hiddenToo) {
    std::vector<engine::GameObject*> out;
    if (auto* s = engine::SceneManager::activeScene())
        for (auto* r : s->roots()) collect(r, hiddenToo, out);
    for (auto* r : engine::SceneManager::persistentScene().roots()) collect(r, hiddenToo, out);
    return out;
}

// Messages quote what the script holds: control characters, bytes that are not UTF-8 and the invisible
// byte-order mark are shown escaped, so a stray byte can neither garble the terminal nor hide.
std::string printable(std::string_view text) {
    std::string out;
    auto escape = [&](unsigned char c) { out += fmt::format("\\x{:02x}", c); };
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\t') out += "\\t";
            else if (c == '\r') out += "\\r";
            else if (c == '\n') out += "\\n";
            else if (c < 0x20 || c == 0x7f) escape(c);
            else out.push_back(char(c));
            ++i;
            continue;
        }
        size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c <= 0xdf ? 2 : 0;
        if (c >= 0xf5) n = 0;
        char32_t cp = n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
        bool valid = n != 0 && i + n <= text.size();
        for (size_t k = 1; valid && k < n; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            valid = (cc & 0xc0) == 0x80;
            cp = (cp << 6) | (cc & 0x3f);
        }
        valid = valid && !(n == 3 && cp < 0x800) && !(n == 4 && (cp < 0x10000 || cp > 0x10ffff)) &&
                !(cp >= 0xd800 && cp <= 0xdfff) && !(cp >= 0x80 && cp <= 0x9f) && cp != 0xfeff; // C1 controls; an invisible mark
        if (!valid) {
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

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

ScriptRunner::ParseResult ScriptRunner::parse(std::string_view text) {
    ParseResult result;
    // Editors that mark their files as UTF-8 put a byte-order mark first; it is no part of the script.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::vector<std::string> tokens;
        std::string err;
        if (!tokenize(line, tokens, err)) {
            result.error = printable(fmt::format("script:{}: {}", lineNo, err));
            return result;
        }
        if (tokens.empty()) continue;
        Command c{lineNo, tokens[0], {tokens.begin() + 1, tokens.end()}};
        auto it = commandSpecs().find(c.name);
        if (it == commandSpecs().end()) {
            result.error = printable(fmt::format("script:{}: expected a command, found unknown command '{}'", lineNo, c.name));
            return result;
        }
        if (c.args.size() < it->second.minArgs || c.args.size() > it->second.maxArgs) {
            result.error = printable(fmt::format("script:{}: expected {} to {} arguments for '{}', found {}", lineNo,
                                                 it->second.minArgs, it->second.maxArgs, c.name, c.args.size()));
            return result;
        }
        if (auto v = validate(c); !v.empty()) {
            result.error = printable(fmt::format("script:{}: {}", lineNo, v));
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

ScriptRunner::ScriptRunner(std::function<void()> stepFrame, std::function<bool(const std::string&)> screenshot)
    : stepFrame_(std::move(stepFrame)), screenshot_(std::move(screenshot)) {}

std::vector<engine::GameObject*> ScriptRunner::matchPath(std::string_view path, bool hiddenToo) {
    std::vector<std::string_view> parts;
    size_t p = 0;
    while (p <= path.size()) {
        size_t s = path.find('/', p);
        auto part = path.substr(p, s == std::string_view::npos ? std::string_view::npos : s - p);
        if (!part.empty()) parts.push_back(part);
        if (s == std::string_view::npos) break;
        p = s + 1;
    }
    std::vector<engine::GameObject*> out;
    if (parts.empty()) return out;
    for (auto* o : sceneObjects(hiddenToo)) {
        if (o->name != parts.back()) continue;
        // Earlier names must be ancestors, in order, nearest last.
        int want = int(parts.size()) - 2;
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
    error_ = printable(fmt::format("script:{}: {}", c.line, message));
    return false;
}

engine::GameObject* ScriptRunner::one(const Command& c, const std::string& path) {
    auto found = matchPath(path);
    if (found.size() == 1) return found[0];
    if (found.empty())
        fail(c, "expected an active object at " + path + ", found none");
    else
        fail(c, fmt::format("expected one active object at {}, found {}", path, found.size()));
    return nullptr;
}

bool ScriptRunner::stopped() const { return quit_ || engine::Application::quitRequested(); }

void ScriptRunner::frames(int n) {
    for (int i = 0; i < n && !stopped(); ++i) {
        if (courseDriver_) driveCourse();
        stepFrame_();
        for (int k : keysToRelease_) engine::Input::setKey(engine::Key(k), false);
        keysToRelease_.clear();
    }
}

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
        auto* o = one(c, a[0]);
        if (!o) return false;
        auto* b = o->getComponent<engine::Button>();
        if (!b) return fail(c, "expected a button at " + a[0] + ", found an object without one");
        if (!b->isActiveAndEnabled()) return fail(c, "expected an enabled button at " + a[0] + ", found it disabled");
        if (n == "tap") {
            if (!b->interactable) return fail(c, "expected an interactable button at " + a[0] + ", found it not interactable");
            b->click();
        } else if (n == "press") {
            if (!b->interactable) return fail(c, "expected an interactable button at " + a[0] + ", found it not interactable");
            b->setPressed(true);
        } else {
            b->setPressed(false);
        }
    } else if (n == "key") {
        auto k = keyNames().find(a[0])->second;
        engine::Input::setKey(k, true);
        if (a.size() == 2) {
            // Held for that long, then let go after the last of those frames.
            frames(std::max(1, toFrames(seconds(a[1]))));
            engine::Input::setKey(k, false);
        } else {
            keysToRelease_.push_back(int(k));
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
            equal = parseDouble(a[1], want) && std::abs(want - engine::Prefs::getFloat(a[0])) < 1e-4;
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
        courseDriver_.emplace();
    }
    return true;
}

} // namespace app
