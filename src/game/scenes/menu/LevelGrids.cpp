// The arena episodes with their three grids of ten levels, and the stunt grid.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/EpisodeCard.hpp"
#include "game/menu/LevelButtonController.hpp"
#include "game/menu/LockedButtonController.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/StuntMedalBadge.hpp"
#include "game/menu/levelContainer.hpp"
#include "game/presentation/AnimationHandler.hpp"
#include "game/shell/LevelProgress.hpp"

#include <string>

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;
namespace palette = ui::palette;

namespace {

// Three stars in a row on a dark strip along the bottom of a tile or card, hidden until its state
// shows them.
GameObject* starRow(GameObject* tile, const std::string& name, engine::Color color, float fromBottom) {
    auto* row = &ui::image(tile, name, {{0.5f, 0.0f}, {0, fromBottom}, {124, 36}}, palette::dim.withAlpha(0.35f))->gameObject();
    auto* strip = row->getComponent<engine::Image>();
    strip->cornerRadius = 18.0f;
    strip->raycastTarget = false;
    for (int i = 0; i < LevelProgress::kStarsOfAWin; ++i)
        ui::image(row, "Star" + std::to_string(i + 1), {{0.5f, 0.5f}, {-38.0f + 38.0f * float(i), 0}, {32, 32}}, color, "star")
            ->raycastTarget = false;
    row->setActive(false);
    return row;
}

// A medal disc in the top right corner of a stunt tile, with the medal's initial.
void medalBadge(GameObject* tile, int course) {
    // A dark ring keeps every metal clear of the tile's orange.
    auto* ring = ui::image(tile, "Medal", {{1.0f, 1.0f}, {-6, -6}, {40, 40}}, palette::panel.withAlpha(1.0f), "circle");
    ring->raycastTarget = false;
    auto* disc = ui::image(&ring->gameObject(), "Metal", {{0.5f, 0.5f}, {0, 0}, {32, 32}}, palette::muted, "circle");
    disc->raycastTarget = false;
    auto* badge = tile->addComponent<StuntMedalBadge>();
    badge->course = course;
    badge->disc = disc;
    badge->initial = ui::label(&disc->gameObject(), "Initial", {{0.5f, 0.5f}, {0, 0}, {32, 32}}, "", 20, true);
    badge->initial->color = palette::panel.withAlpha(1.0f);
    badge->refresh();
}

// A grid of ten level buttons of `mode` (its first ten children) with optional lock overlays above them,
// and on the stunt grid each course's medal.
GameObject* levelGrid(MenuBuild& m, GameObject* parent, PlayMode mode, const std::string& name, int firstLevel, bool locks,
                      bool medals = false) {
    // A solid slate under the tiles, so the 3D backdrop does not show through the locked ones.
    auto* backing = ui::panel(parent, name + "Backing", {{0.5f, 0.5f}, {0, -15}, {960, 330}})->getComponent<engine::Image>();
    backing->color = palette::panel.withAlpha(1.0f);
    backing->raycastTarget = false;
    auto* grid = ui::node(parent, name, {{0.5f, 0.5f}, {0, -10}, {900, 320}});
    m.mms->levelGrids.push_back(grid->addComponent<levelContainer>());
    auto cell = [](int i) { return glm::vec2(-360.0f + 180.0f * float(i % 5), 80.0f - 170.0f * float(i / 5)); };
    for (int i = 0; i < 10; ++i) {
        auto* b = ui::button(grid, "Level" + std::to_string(i + 1), {{0.5f, 0.5f}, cell(i), {150, 130}}, "", ButtonStyle::Primary, {});
        auto* lbc = b->gameObject().addComponent<LevelButtonController>();
        lbc->mode = mode;
        lbc->level = firstLevel + i;
        lbc->IsSmallLevel = locks;
        lbc->menu = m.mms;
        lbc->LevelText = ui::label(&b->gameObject(), "LevelText", {{0.5f, 0.5f}, {0, 14}, {140, 80}}, std::to_string(firstLevel + i), 48, true);
        lbc->starSlots = starRow(&b->gameObject(), "StarSlots", palette::text.withAlpha(0.25f), 8);
        lbc->stars = starRow(&b->gameObject(), "Stars", palette::gold, 8);
        auto* padlock = ui::image(&b->gameObject(), "lockImg", {{1.0f, 0.0f}, {-8, 8}, {40, 40}}, palette::text, "padlock");
        padlock->raycastTarget = false;
        lbc->lockImg = &padlock->gameObject();
        if (medals) medalBadge(&b->gameObject(), firstLevel + i);
        b->addListener([lbc] { lbc->OnPlayPressed(); });
    }
    if (locks)
        for (int i = 0; i < 10; ++i) {
            auto* lock = ui::button(grid, "Lock" + std::to_string(i + 1), {{0.5f, 0.5f}, cell(i), {150, 130}}, "", ButtonStyle::Muted, {});
            // A dimming cover; the button's own padlock shows through it.
            lock->targetGraphic->color = palette::dim.withAlpha(0.45f);
            auto* lbc = lock->gameObject().addComponent<LockedButtonController>();
            m.mms->levelLocks.push_back(lbc);
            lbc->level = firstLevel + i;
            lbc->IsSmallLevel = true;
            lbc->menu = m.mms;
            lock->addListener([lbc] { lbc->OnLockedPressed(); });
        }
    return grid;
}

GameObject* levelPanel(MenuBuild& m, const std::string& name, const std::string& title, int firstLevel, bool locks) {
    auto* c = ui::canvas(*m.scene, name, 20);
    auto* header = bar(belowTopBanner(c), "Header", 1.0f, {0.5f, 0.5f}, -50, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, title, 40, true);
    levelGrid(m, contentArea(c, "LevelArea", 100, 100), PlayMode::Arena, "LevelGrid", firstLevel, locks);
    auto* mms = m.mms;
    onBackKey(ui::button(c, "OnBackPressed", {{0.0f, 0.0f}, {30, 30}, {170, 64}}, "BACK", ButtonStyle::Secondary,
                         [mms] { mms->OnBackPressed(); }));
    c->setActive(false);
    return c;
}

} // namespace

void buildArena(MenuBuild& m) {
    auto* mms = m.mms;
    auto* c = ui::canvas(*m.scene, "EpisodeArenaMod", 20);
    mms->EpisodeArenaMod = c;
    auto* header = bar(belowTopBanner(c), "ArenaLevelHeader", 1.0f, {0.5f, 0.5f}, 80, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, "ARENA", 40, true);
    auto* footer = bar(c, "ArenaLevelFooter", 0.0f, {0.5f, 1.0f}, -20, 115);
    auto* back = onBackKey(growingButton(footer, "BackBtn", {{0.0f, 0.5f}, {30, 0}, {170, 64}}, "BACK", ButtonStyle::Secondary,
                                         [mms] { mms->OnBackPressed(); }));
    rectOf(back)->pivot = {0.0f, 0.5f};
    auto* video = ui::button(footer, "UnlockLevelWatchVideoButton", {{1.0f, 0.5f}, {-30, 0}, {360, 70}}, "UNLOCK A LEVEL (VIDEO)",
                             ButtonStyle::Primary, {});
    rectOf(video)->pivot = {1.0f, 0.5f};
    mms->UnlockLevelWatchVideoButton = &video->gameObject();

    auto* content = ui::node(contentArea(c, "EpisodeArea", 100, 115), "LevelContent", {{0.5f, 0.5f}, {1400, 0}, {1200, 380}});
    const char* names[3] = {"Episode1", "Episode2", "Episode3"};
    const char* lines[3] = {"Levels 1 - 10", "Levels 11 - 20", "Levels 21 - 30"};
    std::function<void()> opens[3] = {[mms] { mms->OnEpisode1Click(); }, [mms] { mms->OnEpisode2Click(); },
                                      [mms] { mms->OnEpisode3Click(); }};
    GameObject** fields[3] = {&mms->Episode1, &mms->Episode2, &mms->Episode3};
    for (int i = 0; i < 3; ++i) {
        auto* card = ui::button(content, names[i], {{0.5f, 0.5f}, {-390.0f + 390.0f * float(i), 0}, {350, 360}}, "",
                                ButtonStyle::Icon, opens[i]);
        auto* o = &card->gameObject();
        // The band's colour, the padlock, the stars and the progress line follow the saved levels.
        auto* state = o->addComponent<EpisodeCard>();
        state->episode = i + 1;
        state->band = ui::image(o, "Band", {{0.5f, 1.0f}, {0, -10}, {330, 120}}, palette::primary);
        state->band->raycastTarget = false;
        ui::label(o, "Title", {{0.5f, 1.0f}, {0, -40}, {330, 70}}, "EPISODE " + std::to_string(i + 1), 36, true);
        auto* padlock = ui::image(o, "Padlock", {{0.5f, 0.0f}, {0, 22}, {52, 52}}, palette::text.withAlpha(0.8f), "padlock");
        padlock->raycastTarget = false;
        state->padlock = &padlock->gameObject();
        ui::label(o, "Line", {{0.5f, 0.4f}, {0, 20}, {330, 60}}, lines[i], 26);
        state->progress = ui::label(o, "Progress", {{0.5f, 0.4f}, {0, -26}, {330, 44}}, "", 24, true);
        state->stars = starRow(o, "Stars", palette::gold, 24);
        mms->episodeCards.push_back(state);
        *fields[i] = o;
    }
    m.anim->ArenaLevelHeader = rectOf(header);
    m.anim->ArenaLevelFooter = rectOf(footer);
    m.anim->BackBtn = rectOf(back);
    m.anim->LevelContent = rectOf(content);
    c->setActive(false);

    mms->EpisodeLevel1 = levelPanel(m, "EpisodeLevel1", "EPISODE 1", 1, true);
    mms->EpisodeLevel2 = levelPanel(m, "EpisodeLevel2", "EPISODE 2", 11, true);
    mms->EpisodeLevel3 = levelPanel(m, "EpisodeLevel3", "EPISODE 3", 21, true);
    mms->AllLevels = mms->EpisodeLevel1->findDeep("LevelGrid");
}

void buildStunt(MenuBuild& m) {
    auto* mms = m.mms;
    auto* c = ui::canvas(*m.scene, "EpisodeStuntMod", 20);
    mms->EpisodeStuntMod = c;
    auto* header = bar(belowTopBanner(c), "StuntLevelHeader", 1.0f, {0.5f, 0.5f}, 80, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, "STUNT", 40, true);
    auto* footer = bar(c, "StuntLevelFooter", 0.0f, {0.5f, 1.0f}, -20, 115);
    auto* back = onBackKey(growingButton(footer, "StuntBackBtn", {{0.0f, 0.5f}, {30, 0}, {170, 64}}, "BACK",
                                         ButtonStyle::Secondary, [mms] { mms->OnBackPressed(); }));
    rectOf(back)->pivot = {0.0f, 0.5f};
    auto* content = ui::node(contentArea(c, "StuntLevelArea", 100, 115), "StuntLevelContent", {{0.5f, 0.5f}, {1400, 0}, {1000, 380}});
    levelGrid(m, content, PlayMode::Stunt, "LevelGrid", 1, false, true);
    m.anim->StuntLevelHeader = rectOf(header);
    m.anim->StuntLevelFooter = rectOf(footer);
    m.anim->StuntBackBtn = rectOf(back);
    m.anim->StuntLevelContent = rectOf(content);
    c->setActive(false);
}

} // namespace game::mainmenu
