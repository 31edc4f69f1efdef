#include "app/ScriptParser.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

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
        {"key-place", {1, 1}},
        {"set-pref", {3, 3}},     {"delete-pref", {1, 1}},  {"expect-pref", {2, 2}},      {"expect-no-pref", {1, 1}},
        {"expect-scene", {1, 1}}, {"expect-active", {1, 1}}, {"expect-inactive", {1, 1}}, {"expect-text", {2, 2}},
        {"expect-log", {1, 1}},   {"expect-no-log", {1, 1}}, {"expect-event", {1, 1}},    {"expect-no-event", {1, 1}},
        {"expect-event-count", {2, 2}}, {"clock-advance", {1, 1}}, {"damage", {2, 2}},    {"dump", {0, 0}},
        {"screenshot", {1, 1}},   {"quit", {0, 0}},         {"until-near", {3, 4}},       {"expect-away", {5, 5}},
        {"drive-course", {0, 1}},  {"drive-seats", {1, 2}},         {"expect-gone", {1, 1}},   {"expect-focus", {1, 1}},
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
        {"restart", Key::Restart},  {"backspace", Key::Restart},
    };
    return keys;
}

std::string keyList() {
    std::string out;
    for (auto& [name, _] : keyNames()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

} // namespace

bool ScriptParser::parseDouble(std::string_view s, double& out) {
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtod(tmp.c_str(), &end);
    return end && *end == '\0' && !tmp.empty() && std::isfinite(out);
}

namespace {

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
    if ((c.name == "wait" || c.name == "clock-advance") && !ScriptParser::parseDouble(a[0], d)) return "expected a number of seconds, found '" + a[0] + "'";
    if (c.name == "wait" && (d < 0 || d > kMaxScriptSeconds))
        return "expected a number of seconds" + upToADay + ", found '" + a[0] + "'";
    if (c.name == "frames" && (!parseInt(a[0], n) || n < 0 || n > kMaxScriptFrames))
        return fmt::format("expected a number of frames (0 to {}), found '{}'", kMaxScriptFrames, a[0]);
    if ((c.name == "until-scene" || c.name == "until-active") && a.size() == 2 &&
        (!ScriptParser::parseDouble(a[1], d) || d < 0 || d > kMaxScriptSeconds))
        return "expected a timeout in seconds" + upToADay + ", found '" + a[1] + "'";
    if (c.name == "key" && !keyNames().count(a[0])) return "expected a key name (" + keyList() + "), found '" + a[0] + "'";
    if (c.name == "key" && a.size() == 2 && (!ScriptParser::parseDouble(a[1], d) || d <= 0 || d > kMaxScriptSeconds))
        return "expected how many seconds to hold the key" + upToADay + ", found '" + a[1] + "'";
    if (c.name == "key-place" && a[0].size() > 32) return "expected a key's name (as \"W\", \"Left\" or \"Keypad 5\"), found '" + a[0] + "'";
    if (c.name == "set-pref") {
        if (a[1] != "int" && a[1] != "string") return "expected type int or string, found '" + a[1] + "'";
        if (a[1] == "int" && (!parseInt(a[2], n) || n < INT32_MIN || n > INT32_MAX)) return "expected a 32-bit integer, found '" + a[2] + "'";
    }
    if (c.name == "expect-event-count" && (!parseInt(a[1], n) || n < 0)) return "expected a count, found '" + a[1] + "'";
    const std::string magnitude = fmt::format(" of at most {:g}", kMaxScriptMagnitude);
    if (c.name == "damage" && (!ScriptParser::parseDouble(a[1], d) || std::abs(d) > kMaxScriptMagnitude))
        return "expected a damage amount" + magnitude + ", found '" + a[1] + "'";
    if (c.name == "until-near") {
        if (!ScriptParser::parseDouble(a[2], d) || d < 0 || d > kMaxScriptMagnitude) return "expected a distance" + magnitude + ", found '" + a[2] + "'";
        if (a.size() > 3 && (!ScriptParser::parseDouble(a[3], d) || d < 0 || d > kMaxScriptSeconds))
            return "expected a timeout in seconds" + upToADay + ", found '" + a[3] + "'";
    }
    if (c.name == "expect-away")
        for (size_t i = 1; i < a.size(); ++i)
            if (!ScriptParser::parseDouble(a[i], d) || std::abs(d) > kMaxScriptMagnitude)
                return "expected a point and a distance" + magnitude + ", found '" + a[i] + "'";
    return {};
}

} // namespace

std::string ScriptParser::printable(std::string_view text) {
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

std::vector<std::string> ScriptParser::commandNames() {
    std::vector<std::string> names;
    for (const auto& [name, _] : commandSpecs()) names.push_back(name);
    return names;
}

engine::Key ScriptParser::key(std::string_view name) { return keyNames().find(name)->second; }

ScriptRunner::ParseResult ScriptParser::parse(std::string_view text) {
    ScriptRunner::ParseResult result;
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
        ScriptRunner::Command c{lineNo, tokens[0], {tokens.begin() + 1, tokens.end()}};
        auto it = commandSpecs().find(c.name);
        if (it == commandSpecs().end()) {
            result.error = printable(fmt::format("script:{}: expected a command, found unknown command '{}'", lineNo, c.name));
            return result;
        }
        // `key 2 gas`, `press 2 Gas`: a player number before the command's own words.
        if ((c.name == "key" || c.name == "press" || c.name == "release") && c.args.size() >= 2 && !c.args[0].empty() &&
            std::all_of(c.args[0].begin(), c.args[0].end(), [](unsigned char ch) { return std::isdigit(ch); })) {
            if (c.args[0] != "1" && c.args[0] != "2") {
                result.error = printable(fmt::format("script:{}: expected a player number (1 or 2), found '{}'", lineNo, c.args[0]));
                return result;
            }
            c.player = c.args[0][0] - '0';
            c.args.erase(c.args.begin());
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

} // namespace app
