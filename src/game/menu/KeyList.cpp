#include "game/menu/KeyList.hpp"

#include <algorithm>

namespace game {

namespace {
using engine::InputBinding;
using engine::Key;
using engine::PadAxis;
using Source = InputBinding::Source;

InputBinding key(const char* name, Key k, int seat = engine::kNoSeat) { return {Source::Keyboard, name, k, PadAxis::Steer, seat}; }
InputBinding button(const char* name, Key k) { return {Source::PadButton, name, k, PadAxis::Steer}; }
InputBinding axis(const char* name, PadAxis a) { return {Source::PadAxis, name, Key::Count, a}; }

// The control's pad buttons and axes, or its keys that seat `seat` presses (a key of nobody's is
// everybody's).
std::string joined(const KeyList::Control& c, bool pad, int seat = engine::kNoSeat) {
    std::vector<std::string> parts;
    for (const auto& b : c.bindings) {
        if ((b.source != Source::Keyboard) != pad) continue;
        if (!pad && b.seat != engine::kNoSeat && b.seat != seat) continue;
        std::string s = KeyList::shownName(b.name);
        if (!s.empty() && std::find(parts.begin(), parts.end(), s) == parts.end()) parts.push_back(s);
    }
    if (parts.empty()) return "\u2014";
    std::string out = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) out += ", " + parts[i];
    return out;
}
} // namespace

std::string KeyList::shownName(const std::string& name) {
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
    for (const auto& [n, text] : names)
        if (n == name) return text;
    return name;
}

int KeyList::seatOf(size_t control, size_t slot) {
    if (control >= controls().size()) return engine::kNoSeat;
    for (const auto& b : controls()[control].bindings)
        if (changeable(b) && slot-- == 0) return b.seat;
    return engine::kNoSeat;
}

bool KeyList::changeable(const engine::InputBinding& b) { return b.source == Source::Keyboard && !shownName(b.name).empty(); }

const std::vector<KeyList::Control>& KeyList::controls() {
    // Keys are named by their place on a US keyboard; the window reads them by place, whatever the layout.
    static const std::vector<Control> table{
        // Player 1 drives on W/A/S/D and the keys around them, player 2 on the arrows and the keys
        // around them; with one player both do. Keys added later go after a control's earlier ones,
        // which saved key lists hold in this order.
        {"steer-left", "Steer left", {key("Left", Key::Left, 2), key("A", Key::A, 1), axis("leftx", PadAxis::Steer), button("dpleft", Key::Left)}},
        {"steer-right", "Steer right", {key("Right", Key::Right, 2), key("D", Key::D, 1), axis("leftx", PadAxis::Steer), button("dpright", Key::Right)}},
        {"gas", "Gas", {key("Up", Key::Up, 2), key("W", Key::W, 1), axis("righttrigger", PadAxis::Gas), button("dpup", Key::Up)}},
        {"brake", "Brake and reverse", {key("Down", Key::Down, 2), key("S", Key::S, 1), axis("lefttrigger", PadAxis::Brake), button("dpdown", Key::Down)}},
        {"handbrake", "Handbrake", {key("Space", Key::Space, 1), key("Right Ctrl", Key::Space, 2), button("x", Key::Space)}, 1},
        {"flip", "Flip the truck back onto its wheels", {key("F", Key::F, 1), key("Right Shift", Key::F, 2), button("leftstick", Key::F)}, 1},
        {"pause", "Pause, and resume", {key("P", Key::P), button("start", Key::P)}},
        {"restart", "Restart the stunt course", {key("Backspace", Key::Restart), button("back", Key::Restart)}},
        {"rear-view", "Rear-view mirror", {key("C", Key::C, 1), key("/", Key::C, 2), button("y", Key::C)}, 1},
        {"repair", "Repair", {key("R", Key::R, 1), key(".", Key::R, 2), button("leftshoulder", Key::R)}, 1},
        {"back", "Back: close or answer a dialog, leave the screen (in a level the second press closes the pause dialog)",
         {key("Escape", Key::Back), key("AC Back", Key::Back), button("b", Key::Back)}},
        {"focus", "Move the focus between buttons (the arrows and the d-pad too; left and right step a volume bar)",
         {key("Tab", Key::Tab), button("rightshoulder", Key::Tab), axis("leftx", PadAxis::FocusX), axis("lefty", PadAxis::FocusY)}},
        {"press", "Press the focused button", {key("Return", Key::Enter), key("Keypad Enter", Key::Enter), button("a", Key::Enter)}},
        {"full-screen", "Full screen", {key("F11", Key::F11)}},
    };
    return table;
}

const std::vector<KeyList::Row>& KeyList::rows() {
    static const std::vector<Row> list = [] {
        std::vector<Row> out;
        for (const auto& c : controls()) out.push_back({c.action, joined(c, false, 1), joined(c, false, 2), joined(c, true)});
        return out;
    }();
    return list;
}

KeyList::Keys KeyList::defaultKeys() {
    Keys out;
    for (const auto& c : controls()) {
        out.emplace_back();
        for (const auto& b : c.bindings)
            if (changeable(b)) out.back().push_back(b.name);
    }
    return out;
}

std::vector<engine::InputBinding> KeyList::bindings() { return bindings(defaultKeys()); }

std::vector<engine::InputBinding> KeyList::bindings(const Keys& keys) {
    std::vector<engine::InputBinding> out;
    auto same = [](const InputBinding& a, const InputBinding& b) { return a.source == b.source && a.name == b.name && a.axis == b.axis; };
    for (size_t c = 0; c < controls().size(); ++c) {
        size_t slot = 0;
        for (InputBinding b : controls()[c].bindings) {
            if (changeable(b) && c < keys.size() && slot < keys[c].size()) b.name = keys[c][slot++];
            // The stick steers both ways: one binding, shown on both rows.
            if (std::none_of(out.begin(), out.end(), [&](const InputBinding& o) { return same(o, b); })) out.push_back(b);
        }
    }
    return out;
}

std::string KeyList::markdownTable() {
    std::string out = "| Action | Player 1 | Player 2 | Gamepad |\n|---|---|---|---|\n";
    for (const auto& r : rows()) out += "| " + r.action + " | " + r.player1 + " | " + r.player2 + " | " + r.gamepad + " |\n";
    return out;
}

} // namespace game
