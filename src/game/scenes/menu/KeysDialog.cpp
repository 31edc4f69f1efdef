#include "game/scenes/menu/KeysDialog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Translation.hpp"
#include "engine/ui/KeyCapture.hpp"
#include "game/menu/KeyBindings.hpp"
#include "game/menu/KeyList.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"

namespace game::mainmenu {

using ui::ButtonStyle;
namespace palette = ui::palette;

namespace {
constexpr float kWidth = 1100.0f, kHeight = 612.0f, kLine = 1040.0f, kPitch = 25.0f;
// An action longer than this takes two lines.
constexpr size_t kOneLine = 56;
constexpr float kKeysX = 540.0f, kKeyWidth = 124.0f, kPadX = 816.0f;

engine::Text* captionOf(engine::Button* b) { return b->gameObject().getComponentInChildren<engine::Text>(true); }
} // namespace

engine::GameObject* KeysDialog::build(engine::Scene& scene) {
    engine::GameObject* panel = nullptr;
    auto* root = dialog(scene, "KeyList", 29, {kWidth, kHeight}, "KEYS", &panel);
    auto* keys = root->addComponent<KeysDialog>();
    float y = -80.0f;
    auto line = [&](const std::string& name, int lines) {
        float h = kPitch * float(lines);
        auto* o = ui::node(panel, name, {{0.5f, 1.0f}, {0, y}, {kLine, h - 2}});
        y -= h;
        return o;
    };
    auto text = [](engine::GameObject* o, const char* name, float x, float w, const std::string& s, bool bold, int lines = 1) {
        ui::label(o, name, {{0.0f, 0.5f}, {x, 0}, {w, kPitch * float(lines) - 2}}, s, 16, bold, engine::TextAlign::MiddleLeft);
    };
    auto* header = line("KeyListHeader", 1);
    text(header, "Action", 0, kKeysX - 16, "Action", true);
    text(header, "Player1", kKeysX, kKeyWidth, "Player 1", true);
    text(header, "Player2", kKeysX + kKeyWidth + 8, kKeyWidth, "Player 2", true);
    text(header, "Gamepad", kPadX, kLine - kPadX, "Gamepad", true);
    const auto& controls = KeyList::controls();
    const auto& rows = KeyList::rows();
    for (size_t c = 0; c < controls.size(); ++c) {
        const int lines = rows[c].action.size() > kOneLine ? 2 : 1;
        auto* row = line("KeyRow" + std::to_string(c), lines);
        text(row, "Action", 0, kKeysX - 16, rows[c].action, false, lines);
        text(row, "Gamepad", kPadX, kLine - kPadX, rows[c].gamepad, false);
        keys->keys_.emplace_back();
        const auto names = KeyBindings::keys(c);
        for (size_t s = 0; s < names.size(); ++s) {
            // Each player's key in their column; a key of nobody's from the first.
            const int seat = KeyList::seatOf(c, s);
            const float column = seat == engine::kNoSeat ? float(s) : float(seat - 1);
            auto* b = ui::button(row, "Key_" + controls[c].id + "_" + std::to_string(s), {{0.0f, 0.5f}, {kKeysX + column * (kKeyWidth + 8), 0}, {kKeyWidth, kPitch - 3}},
                                 KeyList::shownName(names[s]), ButtonStyle::Secondary, [keys, c, s] { keys->listen(c, s); });
            captionOf(b)->fontSize = 15;
            keys->keys_.back().push_back(b);
        }
    }
    keys->message_ = ui::label(panel, "KeyListMessage", {{0.5f, 0.0f}, {0, 80}, {kLine, 28}}, "", 18, true);
    ui::button(panel, "KeyListReset", {{0.5f, 0.0f}, {-150, 14}, {280, 52}}, "RESET TO DEFAULTS", ButtonStyle::Secondary, [keys] {
        engine::KeyCapture::cancel();
        KeyBindings::resetToDefaults();
        keys->waitingControl_ = keys->waitingSlot_ = -1;
        keys->say("", false);
        keys->refresh();
    });
    ui::focusedFirst(onBackKey(ui::button(panel, "KeyListClose", {{0.5f, 0.0f}, {150, 14}, {200, 52}}, "CLOSE", ButtonStyle::Primary,
                                          [root] { root->setActive(false); })));
    return root;
}

void KeysDialog::onEnable() {
    say("", false);
    refresh();
}

void KeysDialog::onDisable() {
    if (waitingControl_ >= 0) engine::KeyCapture::cancel();
    waitingControl_ = waitingSlot_ = -1;
}

void KeysDialog::refresh() {
    for (size_t c = 0; c < keys_.size(); ++c) {
        auto names = KeyBindings::keys(c);
        for (size_t s = 0; s < keys_[c].size() && s < names.size(); ++s) {
            bool waiting = int(c) == waitingControl_ && int(s) == waitingSlot_;
            captionOf(keys_[c][s])->text = waiting ? "PRESS A KEY" : KeyList::shownName(names[s]);
            if (auto* img = keys_[c][s]->gameObject().getComponent<engine::Image>())
                img->color = ui::styleColor(waiting ? ButtonStyle::Primary : ButtonStyle::Secondary);
        }
    }
}

void KeysDialog::listen(size_t control, size_t slot) {
    waitingControl_ = int(control);
    waitingSlot_ = int(slot);
    say(engine::Translation::format("Press a key for {1} (Escape gives up)", {engine::Translation::of(KeyList::controls()[control].action)}), false);
    engine::KeyCapture::begin([this, control, slot](const std::string& keyName) { take(control, slot, keyName); });
    refresh();
}

void KeysDialog::take(size_t control, size_t slot, const std::string& keyName) {
    waitingControl_ = waitingSlot_ = -1;
    if (keyName == "Escape" && KeyBindings::keys(control)[slot] != "Escape") {
        say("", false);
    } else if (std::string refused = KeyBindings::rebind(control, slot, keyName); !refused.empty()) {
        say(refused, true);
    } else {
        say(engine::Translation::format("{1}: {2}", {engine::Translation::of(KeyList::controls()[control].action),
                                                      engine::Translation::of(KeyList::shownName(keyName))}),
            false);
    }
    refresh();
}

void KeysDialog::say(const std::string& text, bool refused) {
    message_->text = text;
    message_->color = refused ? palette::danger : palette::text;
}

} // namespace game::mainmenu
