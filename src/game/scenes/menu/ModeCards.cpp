// The mode cards (arena, stunt, two players, and the whirlpool card still to come) and the whirlpool notice.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/TwoPlayerSetupScript.hpp"
#include "game/presentation/AnimationHandler.hpp"

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;
namespace palette = ui::palette;

namespace {

GameObject* modeCard(GameObject* parent, const std::string& name, float anchorX, glm::vec2 start, const std::string& title,
                     const std::string& line, engine::Color color, const std::string& icon, std::function<void()> fn) {
    // 380 high: with the header and the footer it fits the smallest window under a top banner; four
    // 280 wide side by side fit the reference width.
    auto* b = ui::button(parent, name, {{anchorX, 0.5f}, start, {280, 380}}, "", ButtonStyle::Icon, std::move(fn));
    rectOf(b)->pivot = {0.5f, 0.5f};
    auto* o = &b->gameObject();
    ui::image(o, "Band", {{0.5f, 1.0f}, {0, -10}, {260, 150}}, color)->raycastTarget = false;
    ui::image(o, "Icon", {{0.5f, 1.0f}, {0, -35}, {100, 100}}, palette::text, icon)->raycastTarget = false;
    ui::label(o, "Title", {{0.5f, 1.0f}, {0, -168}, {260, 56}}, title, 34, true);
    ui::label(o, "Line", {{0.5f, 1.0f}, {0, -228}, {250, 80}}, line, 22);
    return o;
}

} // namespace

void buildModeCards(MenuBuild& m) {
    auto* c = ui::canvas(*m.scene, "ModsSelectionScreen", 20);
    m.mms->ModsSelectionScreen = c;
    auto* mms = m.mms;
    auto* header = bar(belowTopBanner(c), "ModHeader", 1.0f, {0.5f, 0.5f}, 80, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, "SELECT MODE", 40, true);
    auto* footer = bar(c, "ModFooter", 0.0f, {0.5f, 0.5f}, -80, 100);
    auto* back = onBackKey(growingButton(footer, "ModBackBtn", {{0.0f, 0.5f}, {30, 0}, {170, 64}}, "BACK", ButtonStyle::Secondary,
                                         [mms] { mms->OnModBackPressed(); }));
    rectOf(back)->pivot = {0.0f, 0.5f};
    // The cards' resting places, left to right: arena, stunt, two players and the mode to come, centred
    // between the header and the footer (arena and whirlpool slide in from the sides, the middle two rise).
    auto* twoPlayers = buildTwoPlayerSetup(m);
    auto* cards = contentArea(c, "ModCards", 100, 100);
    auto* arena = modeCard(cards, "ArenaModCard", 860.0f / 1280.0f, {500, 0}, "ARENA", "Wreck every truck in 30 arena levels",
                           palette::danger, "truck_icon", [mms] { mms->ShowLevelSelection(); });
    arena->getComponent<engine::Button>()->focusFirst = true;
    auto* stunt = modeCard(cards, "StuntModCard", 490.0f / 1280.0f, {0, -700}, "STUNT", "Jump and race to the finish", palette::secondary,
                           "flag", [mms] { mms->ShowLevelSelectionStunt(); });
    auto* duo = modeCard(cards, "TwoPlayerModCard", 790.0f / 1280.0f, {0, -700}, "2 PLAYERS", "Versus or co-op on one screen",
                         palette::primary, "truck_icon", [twoPlayers] { twoPlayers->Open(); });
    auto* whirl = modeCard(cards, "WhirlPoolCard", 420.0f / 1280.0f, {-900, 0}, "WHIRLPOOL", "A new mode is on its way",
                           palette::muted, "padlock", [mms] { mms->ShowWhirlPool(); });
    // Locked until the mode exists: a padlock and a badge along the card's foot, under its line.
    auto* badge = ui::panel(whirl, "ComingSoonBadge", {{0.5f, 0.0f}, {0, 16}, {250, 52}});
    badge->getComponent<engine::Image>()->color = palette::gold;
    badge->getComponent<engine::Image>()->raycastTarget = false;
    ui::label(badge, "Text", {{0.5f, 0.5f}, {0, 0}, {250, 48}}, "COMING SOON", 26, true)->color = palette::panel;
    m.anim->ModHeader = rectOf(header);
    m.anim->ModFooter = rectOf(footer);
    m.anim->ModBackBtn = rectOf(back);
    m.anim->ArenaModCard = rectOf(arena);
    m.anim->StuntModCard = rectOf(stunt);
    m.anim->TwoPlayerModCard = rectOf(duo);
    m.anim->WhirlPoolCard = rectOf(whirl);
    c->setActive(false);

    GameObject* panel = nullptr;
    auto* soon = dialog(*m.scene, "EpisodeWhirlPoolMod", 40, {560, 300}, "WHIRLPOOL", &panel);
    ui::label(panel, "Text", {{0.5f, 0.55f}, {0, 0}, {500, 80}}, "Coming soon!", 34);
    ui::focusedFirst(onBackKey(ui::button(panel, "Close", {{0.5f, 0.0f}, {0, 30}, {200, 64}}, "OK", ButtonStyle::Primary,
                                      [mms] { mms->CloseWhirlPool(); })));
    m.mms->EpisodeWhirlPoolMod = soon;
}

} // namespace game::mainmenu
