#include "game/scenes/MatchHudLayout.hpp"

#include "game/hud/HealthBarTint.hpp"
#include "game/hud/MatchHud.hpp"
#include "game/hud/WaveCounter.hpp"
#include "game/level/MatchReferee.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/services/TopBannerSafeArea.hpp"

#include <fmt/format.h>

#include <string>

namespace game {

namespace {
using ui::ButtonStyle;
namespace palette = ui::palette;

engine::RectTransform* rectOf(engine::GameObject* o) { return o->getComponent<engine::RectTransform>(); }

engine::Color badgeColour(int seat) { return seat == 0 ? palette::primary : palette::secondary; }

engine::Button* backKey(engine::Button* b) {
    b->shortcuts.push_back(engine::Key::Back);
    return b;
}

// One seat's corner of its half: badge and health bar along the top at the outer edge, speed in the
// bottom corner by the seam (the seat's radar has the outer one).
// A stretched child of `parent` whose top edge sits under the top banner while one shows.
engine::GameObject* underTopBanner(engine::GameObject* parent) {
    auto* area = ui::node(parent, "TopSafeArea", {});
    rectOf(area)->stretch();
    area->addComponent<TopBannerSafeArea>();
    return area;
}

MatchHud::SeatView seatView(engine::GameObject* play, int seat, SplitLayout layout) {
    const std::string p = fmt::format("P{}", seat + 1);
    // Over the seat's view: its half side by side or one above the other.
    const glm::vec4 vp = SplitScreen::viewport(layout, seat + 1, MatchHud::kSeats);
    auto* half = ui::node(play, fmt::format("Seat{}", seat + 1), {{0.0f, 0.0f}, {0, 0}, {0, 0}});
    rectOf(half)->anchorMin = {vp.x, vp.y};
    rectOf(half)->anchorMax = {vp.x + vp.z, vp.y + vp.w};
    const float outer = seat == 0 ? 0.0f : 1.0f, side = seat == 0 ? 1.0f : -1.0f;
    MatchHud::SeatView v;
    // A half at the window's top edge keeps its top row out from under the banner.
    auto* top = vp.y + vp.w >= 1.0f ? underTopBanner(half) : half;
    auto* badge = ui::image(top, "Badge", {{outer, 1.0f}, {18 * side, -18}, {56, 40}}, badgeColour(seat));
    badge->raycastTarget = false;
    ui::label(&badge->gameObject(), "Text", {{0.5f, 0.5f}, {0, 0}, {56, 40}}, p, 26, true);
    v.health = ui::bar(top, "HealthBar", {{outer, 1.0f}, {84 * side, -26}, {260, 24}}, palette::good);
    v.health->gameObject().addComponent<HealthBarTint>();
    auto* speed = ui::panel(half, "Speed", {{1.0f - outer, 0.0f}, {-18 * side, 18}, {170, 64}});
    v.speed = ui::label(speed, "Value", {{0.0f, 0.5f}, {12, 0}, {90, 60}}, "0", 40, true, engine::TextAlign::MiddleRight);
    ui::label(speed, "Unit", {{1.0f, 0.5f}, {-10, -6}, {60, 30}}, "km/h", 20, false, engine::TextAlign::MiddleLeft);
    v.down = ui::label(half, "Wrecked", {{0.5f, 0.5f}, {0, 120}, {400, 60}}, "WRECKED", 44, true);
    v.down->color = palette::danger;
    v.down->gameObject().setActive(false);
    return v;
}

void results(engine::GameObject* canvas, MatchHud& hud, MatchReferee& referee) {
    auto* screen = ui::screen(canvas, "MatchResults", true);
    auto* panel = ui::panel(screen, "Panel", {{0.5f, 0.5f}, {0, 0}, {760, 480}});
    hud.resultTitle = ui::label(panel, "Title", {{0.5f, 1.0f}, {0, -22}, {700, 60}}, "", 44, true);
    hud.resultTitle->color = palette::gold;
    const char* rows[] = {"WRECKS", "HITS", "TOP SPEED"};
    for (int r = 0; r < 3; ++r)
        ui::label(panel, fmt::format("Row{}", r + 1), {{0.0f, 1.0f}, {40, -160 - r * 60.0f}, {240, 50}}, rows[r], 28, true,
                  engine::TextAlign::MiddleLeft);
    for (int s = 0; s < MatchHud::kSeats; ++s) {
        const float x = 300 + s * 220.0f;
        auto* column = ui::node(panel, fmt::format("Player{}", s + 1), {{0.0f, 1.0f}, {x, -90}, {200, 330}});
        auto* head = ui::label(column, "Head", {{0.5f, 1.0f}, {0, 0}, {200, 50}}, fmt::format("PLAYER {}", s + 1), 28, true);
        head->color = badgeColour(s);
        for (int r = 0; r < 3; ++r)
            hud.resultCells[size_t(s)][size_t(r)] =
                ui::label(column, fmt::format("Value{}", r + 1), {{0.5f, 1.0f}, {0, -70 - r * 60.0f}, {200, 50}}, "", 30);
        hud.newBest[size_t(s)] = ui::label(column, "NewBest", {{0.5f, 1.0f}, {0, -245}, {200, 36}}, "NEW BEST", 22, true);
        hud.newBest[size_t(s)]->color = palette::gold;
    }
    hud.coinsLine = ui::label(panel, "Coins", {{0.5f, 0.0f}, {0, 108}, {500, 40}}, "", 28, true);
    hud.coinsLine->color = palette::gold;
    MatchReferee* ref = &referee;
    ui::button(panel, "OnRematchPressed", {{0.5f, 0.0f}, {-120, 28}, {220, 68}}, "REMATCH", ButtonStyle::Secondary,
               [ref] { ref->OnRematchPressed(); });
    ui::focusedFirst(backKey(ui::button(panel, "OnHomePressed", {{0.5f, 0.0f}, {120, 28}, {220, 68}}, "HOME", ButtonStyle::Primary,
                                        [ref] { ref->OnHomePressed(); })));
    screen->setActive(false);
    hud.MatchResults = screen;
}

void pauseDialog(engine::GameObject* canvas, MatchHud& hud, MatchReferee& referee) {
    auto* screen = ui::screen(canvas, "PauseDialog", true);
    auto* panel = ui::panel(screen, "Panel", {{0.5f, 0.5f}, {0, 0}, {520, 300}});
    ui::label(panel, "Title", {{0.5f, 1.0f}, {0, -24}, {460, 60}}, "PAUSED", 44, true);
    MatchReferee* ref = &referee;
    ui::focusedFirst(backKey(ui::button(panel, "OnResumePressed", {{0.5f, 0.0f}, {-120, 40}, {220, 68}}, "RESUME", ButtonStyle::Primary,
                                        [ref] { ref->OnResumePressed(); })));
    ui::button(panel, "OnHomePressed", {{0.5f, 0.0f}, {120, 40}, {220, 68}}, "HOME", ButtonStyle::Secondary, [ref] { ref->OnHomePressed(); });
    screen->setActive(false);
    hud.PauseDialog = screen;
}
} // namespace

MatchHudParts buildMatchHud(engine::Scene& scene, MatchReferee& referee, SplitLayout layout) {
    auto* canvas = ui::canvas(scene, "MatchHUD", 10);
    canvas->tag = "Menu";
    auto* hud = canvas->addComponent<MatchHud>();
    auto* play = ui::node(canvas, "gamePlayUI", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    play->getComponent<engine::RectTransform>()->stretch();
    // The seam between the two views.
    auto* divider = ui::image(play, "Divider", {{0.5f, 0.5f}, {0, 0}, {6, 6}}, engine::Color{0.05f, 0.06f, 0.08f, 1.0f});
    divider->raycastTarget = false;
    const bool stacked = layout == SplitLayout::Stacked;
    rectOf(&divider->gameObject())->anchorMin = stacked ? glm::vec2{0.0f, 0.5f} : glm::vec2{0.5f, 0.0f};
    rectOf(&divider->gameObject())->anchorMax = stacked ? glm::vec2{1.0f, 0.5f} : glm::vec2{0.5f, 1.0f};
    rectOf(&divider->gameObject())->sizeDelta = stacked ? glm::vec2{0.0f, 6.0f} : glm::vec2{6.0f, 0.0f};
    for (int s = 0; s < MatchHud::kSeats; ++s) hud->seats[size_t(s)] = seatView(play, s, layout);

    // What runs along the window's top edge goes under the banner while one shows.
    auto* top = underTopBanner(play);
    // The score across the seam: each seat's wrecks of the other, first to three.
    auto* score = ui::panel(top, "Score", {{0.5f, 1.0f}, {0, -14}, {250, 60}});
    for (int s = 0; s < MatchHud::kSeats; ++s) {
        auto* t = ui::label(score, fmt::format("Score{}", s + 1), {{s * 1.0f, 0.5f}, {s == 0 ? 16.0f : -16.0f, 0}, {90, 56}}, "0", 40, true);
        t->color = badgeColour(s);
        hud->score[size_t(s)] = t;
    }
    ui::label(score, "FirstTo", {{0.5f, 0.5f}, {0, 0}, {80, 56}}, "OF 3", 20, true);
    score->setActive(false);
    hud->scoreRow = score;

    auto* waveRow = ui::node(top, "WaveRow", {{0.5f, 1.0f}, {0, -14}, {340, 40}});
    auto* waves = waveRow->addComponent<WaveCounter>();
    waves->pill = ui::panel(waveRow, "WaveCounter", {{0.5f, 0.5f}, {0, 0}, {340, 40}});
    waves->waveText = ui::label(waves->pill, "WaveText", {{0.0f, 0.5f}, {18, 0}, {170, 40}}, "", 24, true, engine::TextAlign::MiddleLeft);
    waves->leftText = ui::label(waves->pill, "LeftText", {{1.0f, 0.5f}, {-18, 0}, {130, 40}}, "", 24, true, engine::TextAlign::MiddleRight);
    waves->leftText->color = palette::gold;
    waves->pill->setActive(false);

    MatchReferee* ref = &referee;
    auto* pause = ui::button(top, "OnPausePressed", {{1.0f, 1.0f}, {-18, -84}, {64, 64}}, "", ButtonStyle::Icon, [ref] { ref->OnPausePressed(); });
    pause->shortcuts = {engine::Key::P};
    ui::image(&pause->gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {38, 38}}, palette::text, "pause");

    hud->countdown = ui::label(canvas, "Countdown", {{0.5f, 0.5f}, {0, 60}, {400, 160}}, "", 120, true);
    hud->countdown->color = palette::gold;
    hud->countdown->gameObject().setActive(false);
    pauseDialog(canvas, *hud, referee);
    results(canvas, *hud, referee);
    return {hud, waves};
}

} // namespace game
