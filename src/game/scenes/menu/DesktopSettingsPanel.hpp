#pragma once
#include "engine/core/Component.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/menu/Language.hpp"

#include <array>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game::mainmenu {

// The desktop half of the settings corner: full screen, window size, graphics quality, the frame cap,
// whether the render scale adapts, when the on-screen driving controls show, the music and effects volumes, the language, how a match for two splits the window and the key list. Every press is saved and applied at once; without a window the
// window rows say so instead of offering buttons that could do nothing.
class DesktopSettingsPanel : public engine::Component {
public:
    // Builds the panel (and its key list dialog) on the settings corner's canvas.
    static DesktopSettingsPanel* build(engine::GameObject* cornerCanvas);

    void onEnable() override;
    // F11 switches full screen behind the panel's back: the toggle follows it.
    void update() override;
    // Shows what is set now (full screen as the window reports it).
    void refresh();

private:
    struct Slider {
        engine::Image* fill = nullptr;
        engine::Text* value = nullptr;
    };
    void buildRows(engine::GameObject* panel);
    Slider volumeRow(engine::GameObject* panel, const char* name, const char* caption, int row, engine::AudioGroup group);
    static void highlight(engine::Button* b, bool chosen);

    engine::Button* fullScreen_ = nullptr;
    bool shownFullScreen_ = false;
    std::array<engine::Button*, DesktopSettings::kWindowSizes> sizes_{};
    std::array<engine::Button*, DesktopSettings::kQualities> qualities_{};
    std::array<engine::Button*, DesktopSettings::kFrameCaps> frameCaps_{};
    engine::Button* adaptiveScale_ = nullptr;
    engine::Button* fixedScale_ = nullptr;
    std::array<engine::Button*, DesktopSettings::kOnScreenModes> onScreen_{};
    std::array<engine::Button*, DesktopSettings::kSplitLayouts> splitLayouts_{};
    engine::Text* qualityCaption_ = nullptr;
    std::array<engine::Button*, Language::kShipped> languages_{};
    engine::Text* languageCaption_ = nullptr;
    Slider music_, effects_;
    engine::GameObject* keyList_ = nullptr;
};

} // namespace game::mainmenu
