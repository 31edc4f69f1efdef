#include "game/menu/KeyList.hpp"

#include <algorithm>

namespace game {

namespace {
using engine::InputBinding;
using engine::Key;
using engine::PadAxis;
using Source = InputBinding::Source;

InputBinding key(const char* name, Key k) { return {Source::Keyboard, name, k, PadAxis::Steer}; }
InputBinding button(const char* name, Key k) { return {Source::PadButton, name, k, PadAxis::Steer}; }
InputBinding axis(const char* name, PadAxis a) { return {Source::PadAxis, name, Key::Count, a}; }

// How a binding reads in the key list; empty for one kept off it (the phone's back key).
std::string shown(const InputBinding& b) {
    static const std::vector<std::pair<std::string, std::string>> names{
        {"Left", "Left arrow"},          {"Right", "Right arrow"},     {"Up", "Up arrow"},
        {"Down", "Down arrow"},          {"Return", "Enter"},          {"Keypad Enter", ""},
        {"AC Back", ""},                 {"a", "A"},                   {"b", "B"},
        {"x", "X"},                      {"y", "Y"},                   {"start", "Start"},          {"back", "Back"},
        {"leftshoulder", "left shoulder"}, {"rightshoulder", "right shoulder"}, {"leftstick", "left-stick click"},
        {"dpup", "d-pad up"},            {"dpdown", "d-pad down"},     {"dpleft", "d-pad left"},
        {"dpright", "d-pad right"},      {"leftx", "left stick"},      {"lefty", "left stick"},
        {"lefttrigger", "left trigger"}, {"righttrigger", "right trigger"},
    };
    for (const auto& [name, text] : names)
        if (name == b.name) return text;
    return b.name;
}

std::string joined(const KeyList::Control& c, bool pad) {
    std::vector<std::string> parts;
    for (const auto& b : c.bindings) {
        if ((b.source != Source::Keyboard) != pad) continue;
        std::string s = shown(b);
        if (!s.empty() && std::find(parts.begin(), parts.end(), s) == parts.end()) parts.push_back(s);
    }
    if (parts.empty()) return "\u2014";
    std::string out = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) out += ", " + parts[i];
    return out;
}
} // namespace

const std::vector<KeyList::Control>& KeyList::controls() {
    static const std::vector<Control> table{
        {"Steer", {key("Left", Key::Left), key("Right", Key::Right), key("A", Key::A), key("D", Key::D),
                   axis("leftx", PadAxis::Steer), button("dpleft", Key::Left), button("dpright", Key::Right)}},
        {"Gas / brake and reverse", {key("Up", Key::Up), key("Down", Key::Down), key("W", Key::W), key("S", Key::S),
                                     axis("righttrigger", PadAxis::Gas), axis("lefttrigger", PadAxis::Brake),
                                     button("dpup", Key::Up), button("dpdown", Key::Down)}},
        {"Handbrake", {key("Space", Key::Space), button("x", Key::Space)}},
        {"Flip the truck back onto its wheels", {key("F", Key::F), button("leftstick", Key::F)}},
        {"Pause, and resume", {key("P", Key::P), button("start", Key::P)}},
        {"Restart the stunt course", {key("Backspace", Key::Restart), button("back", Key::Restart)}},
        {"Rear-view mirror", {key("C", Key::C), button("y", Key::C)}},
        {"Repair", {key("R", Key::R), button("leftshoulder", Key::R)}},
        {"Back: close or answer a dialog, leave the screen (in a level the second press closes the pause dialog)",
         {key("Escape", Key::Back), key("AC Back", Key::Back), button("b", Key::Back)}},
        {"Move the focus between buttons (the arrows and the d-pad too; left and right step a volume bar)",
         {key("Tab", Key::Tab), button("rightshoulder", Key::Tab), axis("leftx", PadAxis::FocusX), axis("lefty", PadAxis::FocusY)}},
        {"Press the focused button", {key("Return", Key::Enter), key("Keypad Enter", Key::Enter), button("a", Key::Enter)}},
        {"Full screen", {key("F11", Key::F11)}},
    };
    return table;
}

const std::vector<KeyList::Row>& KeyList::rows() {
    static const std::vector<Row> list = [] {
        std::vector<Row> out;
        for (const auto& c : controls()) out.push_back({c.action, joined(c, false), joined(c, true)});
        return out;
    }();
    return list;
}

std::vector<engine::InputBinding> KeyList::bindings() {
    std::vector<engine::InputBinding> out;
    for (const auto& c : controls()) out.insert(out.end(), c.bindings.begin(), c.bindings.end());
    return out;
}

void KeyList::install() { engine::InputBindings::set(bindings()); }

std::string KeyList::markdownTable() {
    std::string out = "| Action | Keyboard | Gamepad |\n|---|---|---|\n";
    for (const auto& r : rows()) out += "| " + r.action + " | " + r.keyboard + " | " + r.gamepad + " |\n";
    return out;
}

} // namespace game
