// The two-player setup screen, opened from its mode card: the match row, the arena or level row, and a
// column per player with a truck and a driver row; BACK returns to the mode cards, START plays.
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/TwoPlayerSetupScript.hpp"
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"

#include <fmt/format.h>

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;
namespace palette = ui::palette;

namespace {

// A row that steps through choices: a caption above, the arrows either side of the choice's text.
engine::Text* stepper(GameObject* parent, const std::string& name, glm::vec2 at, float width, const std::string& caption,
                      std::function<void(int)> step, engine::Text** captionOut = nullptr) {
    auto* row = ui::node(parent, name, {{0.5f, 1.0f}, at, {width, 110}});
    auto* c = ui::label(row, "Caption", {{0.5f, 1.0f}, {0, 0}, {width, 34}}, caption, 22, true);
    c->color = palette::gold;
    if (captionOut) *captionOut = c;
    auto* box = ui::panel(row, "Choice", {{0.5f, 0.0f}, {0, 0}, {width, 70}});
    auto* text = ui::label(box, "Text", {{0.5f, 0.5f}, {0, 0}, {width - 150, 64}}, "", 28, true);
    for (int dir : {-1, 1}) {
        auto* b = ui::button(box, dir < 0 ? "Prev" : "Next", {{dir < 0 ? 0.0f : 1.0f, 0.5f}, {dir * -6.0f, 0}, {64, 60}}, "",
                             ButtonStyle::Secondary, [step, dir] { step(dir); });
        ui::image(&b->gameObject(), "Arrow", {{0.5f, 0.5f}, {0, 0}, {40, 40}}, palette::text, dir < 0 ? "arrow_left" : "arrow_right")
            ->raycastTarget = false;
    }
    return text;
}

} // namespace

TwoPlayerSetupScript* buildTwoPlayerSetup(MenuBuild& m) {
    auto* c = ui::canvas(*m.scene, "TwoPlayerSetup", 20);
    auto* setup = c->addComponent<TwoPlayerSetupScript>();
    setup->TwoPlayerSetup = c;
    setup->ModsSelectionScreen = m.mms->ModsSelectionScreen;
    auto* header = ui::panel(belowTopBanner(c), "TwoPlayerHeader", {{0.5f, 1.0f}, {0, 0}, {1280, 100}});
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, "2 PLAYERS", 40, true);
    auto* footer = ui::panel(c, "TwoPlayerFooter", {{0.5f, 0.0f}, {0, 0}, {1280, 100}});
    onBackKey(ui::button(footer, "TwoPlayerBack", {{0.0f, 0.5f}, {30, 0}, {170, 64}}, "BACK", ButtonStyle::Secondary,
                         [setup] { setup->Back(); }));
    ui::focusedFirst(ui::button(footer, "OnTwoPlayerStart", {{1.0f, 0.5f}, {-30, 0}, {220, 64}}, "START", ButtonStyle::Primary,
                                [setup] { setup->OnTwoPlayerStart(); }));

    auto* content = contentArea(c, "TwoPlayerContent", 100, 100);
    setup->kindText = stepper(content, "MatchKind", {-250, -10}, 420, "MATCH", [setup](int) { setup->cycleKind(); });
    setup->placeText = stepper(content, "MatchPlace", {250, -10}, 420, "ARENA", [setup](int d) { setup->cyclePlace(d); },
                               &setup->placeCaption);
    setup->placeLine = ui::label(content, "PlaceLine", {{0.5f, 1.0f}, {0, -128}, {1000, 34}}, "", 22);
    for (int s = 0; s < MatchSetup::kSeats; ++s) {
        const float x = s == 0 ? -250.0f : 250.0f;
        auto* column = ui::panel(content, fmt::format("Player{}Setup", s + 1), {{0.5f, 1.0f}, {x, -170}, {460, 300}});
        auto* head = ui::label(column, "Head", {{0.5f, 1.0f}, {0, -8}, {440, 44}}, fmt::format("PLAYER {}", s + 1), 30, true);
        head->color = s == 0 ? palette::primary : palette::secondary;
        setup->truckText[size_t(s)] = stepper(column, fmt::format("Truck{}", s + 1), {0, -58}, 420, "TRUCK",
                                              [setup, s](int d) { setup->cycleTruck(s, d); });
        setup->driverText[size_t(s)] = stepper(column, fmt::format("Driver{}", s + 1), {0, -176}, 420, "DRIVER",
                                               [setup, s](int d) { setup->cycleDriver(s, d); });
    }
    c->setActive(false);
    return setup;
}

} // namespace game::mainmenu
