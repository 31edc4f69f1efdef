#include "game/scenes/menu/DesktopSettingsPanel.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/Screen.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/menu/Language.hpp"
#include "game/presentation/SplitScreen.hpp"
#include "game/scenes/menu/KeysDialog.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace game::mainmenu {

using ui::ButtonStyle;
namespace palette = ui::palette;

namespace {
// Ten rows that fit between the header and the footer at the smallest window, under a top banner.
constexpr float kWidth = 680.0f, kHeight = 394.0f;
constexpr float kLabelX = 24.0f, kControlsX = 250.0f;
constexpr float kFirstRow = -50.0f, kRowPitch = 34.5f, kRowHeight = 31.0f, kColumn = 134.0f;
constexpr float kBarHeight = 24.0f;
// Under the header bar (100 high) with a gap, wherever the top banner pushes the header.
constexpr float kBelowHeader = -106.0f;

float rowY(int row) { return kFirstRow - kRowPitch * float(row); }

engine::Text* rowLabel(engine::GameObject* panel, const std::string& name, int row, const std::string& caption) {
    return ui::label(panel, name, {{0.0f, 1.0f}, {kLabelX, rowY(row)}, {kControlsX - kLabelX - 4, kRowHeight}}, caption, 20, true,
                     engine::TextAlign::MiddleLeft);
}

engine::Text* captionOf(engine::Button* b) { return b->gameObject().getComponentInChildren<engine::Text>(true); }

// One of a row's `columns` choices (three, or more in the same width), in column `column`; every
// caption of a row the same size, a little smaller where more share the width ("VSYNC" filled its
// fifth edge to edge).
engine::Button* choice(engine::GameObject* panel, const std::string& name, int row, int column, const std::string& caption,
                       std::function<void()> fn, int columns = 3) {
    const float width = 3.0f * kColumn / float(columns);
    auto* b = ui::button(panel, name, {{0.0f, 1.0f}, {kControlsX + float(column) * width, rowY(row)}, {width - 8, kRowHeight}},
                         caption, ButtonStyle::Secondary, std::move(fn));
    captionOf(b)->fontSize = columns > 3 ? 18 : 20;
    return b;
}
} // namespace

DesktopSettingsPanel* DesktopSettingsPanel::build(engine::GameObject* cornerCanvas) {
    // Beside the quick settings, over the dimmed menu, under the header and so clear of the coins.
    auto* p = ui::panel(belowTopBanner(cornerCanvas), "DesktopSettings", {{0.0f, 1.0f}, {370, kBelowHeader}, {kWidth, kHeight}});
    auto* panel = p->addComponent<DesktopSettingsPanel>();
    ui::label(p, "Title", {{0.5f, 1.0f}, {0, -6}, {kWidth - 40, 36}}, "DISPLAY, SOUND AND KEYS", 26, true);
    panel->buildRows(p);
    return panel;
}

void DesktopSettingsPanel::buildRows(engine::GameObject* p) {
    rowLabel(p, "FullScreenLabel", 0, "Full screen");
    rowLabel(p, "WindowLabel", 1, "Window");
    if (engine::Screen::hasWindow()) {
        fullScreen_ = choice(p, "DesktopFullScreen", 0, 0, "OFF", [this] {
            DesktopSettings::setFullScreen(!DesktopSettings::fullScreen());
            refresh();
        });
        const auto& sizes = DesktopSettings::windowSizes();
        for (size_t i = 0; i < sizes.size(); ++i)
            sizes_[i] = choice(p, "DesktopWindow" + sizes[i].label(), 1, int(i), sizes[i].label(), [this, i] {
                DesktopSettings::setWindowSize(int(i));
                refresh();
            });
    } else {
        // Headless, or a window that could not open: nothing to switch.
        ui::label(p, "DesktopNoWindow", {{0.0f, 1.0f}, {kControlsX, rowY(0)}, {2 * kColumn - 8, kRowPitch + kRowHeight}},
                  "No window in this run: full screen and window size apply when the game runs in a window.", 18, false,
                  engine::TextAlign::MiddleLeft);
    }

    qualityCaption_ = rowLabel(p, "QualityLabel", 2, "Graphics");
    for (int i = 0; i < DesktopSettings::kQualities; ++i) {
        std::string name = DesktopSettings::qualityName(i);
        qualities_[size_t(i)] = choice(p, "DesktopQuality" + name, 2, i, name, [this, i] {
            DesktopSettings::setQuality(i);
            refresh();
        });
    }
    // Whether the 3D picture's size follows the frame time (ADAPTIVE) or stays the quality's (FIXED).
    rowLabel(p, "RenderScaleLabel", 3, "Render scale");
    for (bool adaptive : {true, false}) {
        std::string name = DesktopSettings::renderScaleName(adaptive);
        (adaptive ? adaptiveScale_ : fixedScale_) = choice(p, "DesktopScale" + name, 3, adaptive ? 0 : 1, name, [this, adaptive] {
            DesktopSettings::setAdaptiveScale(adaptive);
            refresh();
        });
    }
    rowLabel(p, "FrameCapLabel", 4, "Frame cap");
    for (int i = 0; i < DesktopSettings::kFrameCaps; ++i) {
        std::string name = DesktopSettings::frameCapName(i);
        frameCaps_[size_t(i)] = choice(
            p, "DesktopFrameCap" + name, 4, i, name,
            [this, i] {
                DesktopSettings::setFrameCap(i);
                refresh();
            },
            DesktopSettings::kFrameCaps);
    }
    rowLabel(p, "OnScreenControlsLabel", 5, "On-screen controls");
    for (int i = 0; i < DesktopSettings::kOnScreenModes; ++i) {
        std::string name = DesktopSettings::onScreenModeName(i);
        onScreen_[size_t(i)] = choice(p, "DesktopControls" + name, 5, i, name, [this, i] {
            DesktopSettings::setOnScreenControls(i);
            refresh();
        });
    }
    music_ = volumeRow(p, "MusicVolume", "Music volume", 6, engine::AudioGroup::Music);
    effects_ = volumeRow(p, "EffectsVolume", "Effects volume", 7, engine::AudioGroup::Effects);
    languageCaption_ = rowLabel(p, "LanguageLabel", 8, "Language");
    for (size_t i = 0; i < Language::kShipped; ++i) {
        const auto& l = Language::shipped()[i];
        languages_[i] = choice(p, std::string("DesktopLanguage") + l.code, 8, int(i), l.name, [this, code = std::string(l.code)] {
            Language::choose(code);
            refresh();
        });
    }

    rowLabel(p, "SplitLayoutLabel", 9, "Split screen");
    for (int i = 0; i < SplitScreen::kLayouts; ++i) {
        std::string name = SplitScreen::layoutName(SplitLayout(i));
        splitLayouts_[size_t(i)] = choice(
            p, i == 0 ? "DesktopSplitSideBySide" : "DesktopSplitTopAndBottom", 9, i, name,
            [this, i] {
                DesktopSettings::setSplitLayout(i);
                refresh();
            },
            2);
    }

    // The key list: a dialog of its own over the panel, closed by its button or Escape / B.
    keyList_ = KeysDialog::build(p->scene());
    // In the first row's free third column.
    choice(p, "DesktopKeys", 0, 2, "KEYS", [this] { keyList_->setActive(true); });
}

DesktopSettingsPanel::Slider DesktopSettingsPanel::volumeRow(engine::GameObject* p, const char* name, const char* caption, int row,
                                                             engine::AudioGroup group) {
    rowLabel(p, std::string(name) + "Label", row, caption);
    const float y = rowY(row);
    Slider s;
    auto step = [this, group](int by) {
        DesktopSettings::setVolume(group, DesktopSettings::volume(group) + by);
        refresh();
    };
    ui::button(p, std::string(name) + "Down", {{0.0f, 1.0f}, {kControlsX, y}, {kRowHeight, kRowHeight}}, "-", ButtonStyle::Secondary,
               [step] { step(-DesktopSettings::kVolumeStep); });
    s.fill = ui::bar(p, std::string(name) + "Bar", {{0.0f, 1.0f}, {kControlsX + 56, y - (kRowHeight - kBarHeight) * 0.5f}, {200, kBarHeight}}, palette::primary);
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
    ui::button(p, std::string(name) + "Up", {{0.0f, 1.0f}, {kControlsX + 266, y}, {kRowHeight, kRowHeight}}, "+", ButtonStyle::Secondary,
               [step] { step(DesktopSettings::kVolumeStep); });
    s.value = ui::label(p, std::string(name) + "Value", {{0.0f, 1.0f}, {kControlsX + 322, y}, {90, kRowHeight}}, "", 22, true,
                        engine::TextAlign::MiddleLeft);
    return s;
}

// Accepts null, so that refresh can pass window size buttons that were never made.
void DesktopSettingsPanel::highlight(engine::Button* b, bool chosen) {
    if (!b) return;
    if (auto* img = b->gameObject().getComponent<engine::Image>()) img->color = ui::styleColor(chosen ? ButtonStyle::Primary : ButtonStyle::Secondary);
}

// Settings may have changed while the panel was hidden, so it is repainted whenever it is shown.
void DesktopSettingsPanel::onEnable() { refresh(); }

void DesktopSettingsPanel::update() {
    // refresh stores the state it has drawn, so this repaints once per change and not on every
    // frame.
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
    for (size_t i = 0; i < frameCaps_.size(); ++i) highlight(frameCaps_[i], int(i) == DesktopSettings::frameCap());
    highlight(adaptiveScale_, DesktopSettings::adaptiveScale());
    highlight(fixedScale_, !DesktopSettings::adaptiveScale());
    std::string language = Language::chosen();
    for (size_t i = 0; i < languages_.size(); ++i) highlight(languages_[i], language == Language::shipped()[i].code);
    if (languageCaption_) languageCaption_->text = language.empty() ? "Language (auto)" : "Language";
    for (size_t i = 0; i < onScreen_.size(); ++i) highlight(onScreen_[i], int(i) == DesktopSettings::onScreenControls());
    for (size_t i = 0; i < splitLayouts_.size(); ++i) highlight(splitLayouts_[i], int(i) == DesktopSettings::splitLayout());
    for (auto [slider, group] : {std::pair{&music_, engine::AudioGroup::Music}, std::pair{&effects_, engine::AudioGroup::Effects}}) {
        int v = DesktopSettings::volume(group);
        if (slider->fill) slider->fill->setFillAmount(float(v) / 100.0f);
        if (slider->value) slider->value->text = std::to_string(v) + " %";
    }
}

} // namespace game::mainmenu
