#include "game/scenes/menu/DesktopSettingsPanel.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/Screen.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/menu/KeyList.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game::mainmenu {

using ui::ButtonStyle;
namespace palette = ui::palette;

namespace {
constexpr float kWidth = 640.0f, kHeight = 470.0f;
constexpr float kLabelX = 24.0f, kControlsX = 220.0f;

engine::Text* rowLabel(engine::GameObject* panel, const std::string& name, float y, const std::string& caption) {
    return ui::label(panel, name, {{0.0f, 1.0f}, {kLabelX, y}, {190, 52}}, caption, 24, true, engine::TextAlign::MiddleLeft);
}

engine::Text* captionOf(engine::Button* b) { return b->gameObject().getComponentInChildren<engine::Text>(true); }
} // namespace

DesktopSettingsPanel* DesktopSettingsPanel::build(engine::GameObject* cornerCanvas) {
    // Beside the quick settings, over the dimmed menu and clear of the top banner.
    auto* p = ui::panel(cornerCanvas, "DesktopSettings", {{0.0f, 0.0f}, {370, 130}, {kWidth, kHeight}});
    auto* panel = p->addComponent<DesktopSettingsPanel>();
    ui::label(p, "Title", {{0.5f, 1.0f}, {0, -12}, {kWidth - 40, 44}}, "DISPLAY, SOUND AND KEYS", 26, true);
    panel->buildRows(p);
    return panel;
}

void DesktopSettingsPanel::buildRows(engine::GameObject* p) {
    rowLabel(p, "FullScreenLabel", -66, "Full screen");
    rowLabel(p, "WindowLabel", -130, "Window");
    if (engine::Screen::hasWindow()) {
        fullScreen_ = ui::button(p, "DesktopFullScreen", {{0.0f, 1.0f}, {kControlsX, -66}, {180, 52}}, "OFF", ButtonStyle::Secondary, [this] {
            DesktopSettings::setFullScreen(!DesktopSettings::fullScreen());
            refresh();
        });
        const auto& sizes = DesktopSettings::windowSizes();
        for (size_t i = 0; i < sizes.size(); ++i) {
            sizes_[i] = ui::button(p, "DesktopWindow" + sizes[i].label(), {{0.0f, 1.0f}, {kControlsX + float(i) * 134.0f, -130}, {126, 52}},
                                   sizes[i].label(), ButtonStyle::Secondary, [this, i] {
                                       DesktopSettings::setWindowSize(int(i));
                                       refresh();
                                   });
        }
    } else {
        // Headless, or a window that could not open: nothing to switch.
        ui::label(p, "DesktopNoWindow", {{0.0f, 1.0f}, {kControlsX, -66}, {400, 116}}, "No window in this run: full screen and window size apply when the game runs in a window.",
                  20, false, engine::TextAlign::MiddleLeft);
    }

    qualityCaption_ = rowLabel(p, "QualityLabel", -194, "Graphics");
    for (int i = 0; i < DesktopSettings::kQualities; ++i) {
        std::string name = DesktopSettings::qualityName(i);
        qualities_[size_t(i)] = ui::button(p, "DesktopQuality" + name, {{0.0f, 1.0f}, {kControlsX + float(i) * 134.0f, -194}, {126, 52}}, name,
                                           ButtonStyle::Secondary, [this, i] {
                                               DesktopSettings::setQuality(i);
                                               refresh();
                                           });
    }
    music_ = volumeRow(p, "MusicVolume", "Music volume", -258, engine::AudioGroup::Music);
    effects_ = volumeRow(p, "EffectsVolume", "Effects volume", -322, engine::AudioGroup::Effects);

    // The key list: a dialog of its own over the panel, closed by its button or Escape / B.
    engine::GameObject* listPanel = nullptr;
    // Short enough to stay clear of a top banner at the smallest window.
    keyList_ = dialog(p->scene(), "KeyList", 29, {1100, 500}, "KEYS", &listPanel);
    const auto& rows = KeyList::rows();
    float y = -84.0f;
    auto row = [&](const std::string& name, const KeyList::Row& r, bool bold) {
        auto* line = ui::node(listPanel, name, {{0.5f, 1.0f}, {0, y}, {1040, 28}});
        ui::label(line, "Action", {{0.0f, 0.5f}, {0, 0}, {560, 28}}, r.action, 16, bold, engine::TextAlign::MiddleLeft);
        ui::label(line, "Keyboard", {{0.0f, 0.5f}, {580, 0}, {230, 28}}, r.keyboard, 16, bold, engine::TextAlign::MiddleLeft);
        ui::label(line, "Gamepad", {{0.0f, 0.5f}, {820, 0}, {220, 28}}, r.gamepad, 16, bold, engine::TextAlign::MiddleLeft);
        y -= 28.0f;
    };
    row("KeyListHeader", {"Action", "Keyboard", "Gamepad"}, true);
    for (size_t i = 0; i < rows.size(); ++i) row("KeyRow" + std::to_string(i), rows[i], false);
    focusedFirst(onBackKey(ui::button(listPanel, "KeyListClose", {{0.5f, 0.0f}, {0, 14}, {200, 52}}, "CLOSE", ButtonStyle::Primary,
                         [this] { keyList_->setActive(false); })));
    keyList_->setActive(false);
    ui::button(p, "DesktopKeys", {{0.0f, 0.0f}, {kLabelX, 18}, {200, 56}}, "KEYS", ButtonStyle::Secondary,
               [this] { keyList_->setActive(true); });
}

DesktopSettingsPanel::Slider DesktopSettingsPanel::volumeRow(engine::GameObject* p, const char* name, const char* caption, float y,
                                                             engine::AudioGroup group) {
    rowLabel(p, std::string(name) + "Label", y, caption);
    Slider s;
    auto step = [this, group](int by) {
        DesktopSettings::setVolume(group, DesktopSettings::volume(group) + by);
        refresh();
    };
    ui::button(p, std::string(name) + "Down", {{0.0f, 1.0f}, {kControlsX, y}, {52, 52}}, "-", ButtonStyle::Secondary,
               [step] { step(-DesktopSettings::kVolumeStep); });
    s.fill = ui::bar(p, std::string(name) + "Bar", {{0.0f, 1.0f}, {kControlsX + 62, y - 14}, {200, 24}}, palette::primary);
    // A click on the bar sets the volume where it lands; focused, left and right (d-pad, stick) step it.
    auto* track = s.fill->gameObject().parent();
    auto* trackButton = track->addComponent<engine::Button>();
    trackButton->onStep = [step](int by) { step(by * DesktopSettings::kVolumeStep); };
    trackButton->addListener([track, group, this] {
        if (!engine::Input::pointerUp()) return;
        engine::UiRect r = rectOf(track)->canvasRect();
        float x = engine::Input::pointerPosition().x * engine::RectTransform::canvasSize().x;
        int percent = int(std::lround(std::clamp((x - r.x) / std::max(1.0f, r.w), 0.0f, 1.0f) * 100.0f));
        DesktopSettings::setVolume(group, percent);
        refresh();
    });
    ui::button(p, std::string(name) + "Up", {{0.0f, 1.0f}, {kControlsX + 272, y}, {52, 52}}, "+", ButtonStyle::Secondary,
               [step] { step(DesktopSettings::kVolumeStep); });
    s.value = ui::label(p, std::string(name) + "Value", {{0.0f, 1.0f}, {kControlsX + 334, y}, {80, 52}}, "", 22, true,
                        engine::TextAlign::MiddleLeft);
    return s;
}

void DesktopSettingsPanel::highlight(engine::Button* b, bool chosen) {
    if (!b) return;
    if (auto* img = b->gameObject().getComponent<engine::Image>()) img->color = ui::styleColor(chosen ? ButtonStyle::Primary : ButtonStyle::Secondary);
}

void DesktopSettingsPanel::onEnable() { refresh(); }

void DesktopSettingsPanel::update() {
    if (fullScreen_ && shownFullScreen_ != DesktopSettings::fullScreen()) refresh();
}

void DesktopSettingsPanel::refresh() {
    if (fullScreen_) {
        bool full = DesktopSettings::fullScreen();
        shownFullScreen_ = full;
        captionOf(fullScreen_)->text = full ? "ON" : "OFF";
        highlight(fullScreen_, full);
        int size = DesktopSettings::windowSize();
        for (size_t i = 0; i < sizes_.size(); ++i) highlight(sizes_[i], !full && int(i) == size);
    }
    int q = DesktopSettings::quality();
    for (size_t i = 0; i < qualities_.size(); ++i) highlight(qualities_[i], int(i) == q);
    if (qualityCaption_) qualityCaption_->text = q < 0 ? "Graphics (auto)" : "Graphics";
    for (auto [slider, group] : {std::pair{&music_, engine::AudioGroup::Music}, std::pair{&effects_, engine::AudioGroup::Effects}}) {
        int v = DesktopSettings::volume(group);
        if (slider->fill) slider->fill->setFillAmount(float(v) / 100.0f);
        if (slider->value) slider->value->text = std::to_string(v) + " %";
    }
}

} // namespace game::mainmenu
