// Adverts never cover what the player needs: at the window sizes a desktop player uses, the top banner
// and the medium rectangle behind dialogs touch no button and no dialog, in the menu, over the
// objective of arena level 1, in play (where the radar keeps clear of the top row too) and over the
// level-complete dialog. Under the banner, what a screen puts side by side stays apart too (cards and
// the header, the badge and its card's title, the settings panel and the coins). With two players in
// split screen, in a level split for two and in the two-player match, a single top banner keeps clear
// of both players' HUDs.
#include "ServicesFixture.hpp"
#include "../ReturningPlayer.hpp"
#include "support/TwoSeatArena.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/hud/RadarSystem.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/presentation/SaveNotice.hpp"
#include "game/presentation/SplitScreen.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"
#include "game/shell/MatchSetup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

namespace game::test {
namespace {

struct Size {
    int width, height;
};

bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
    const float touch = 0.5f;
    return a.x + a.w > b.x + touch && b.x + b.w > a.x + touch && a.y + a.h > b.y + touch && b.y + b.h > a.y + touch;
}

std::string str(const engine::UiRect& r) { return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.w, r.h); }

void collect(engine::GameObject* o, std::vector<engine::GameObject*>& out) {
    if (!engine::alive(o) || !o->activeInHierarchy()) return;
    out.push_back(o);
    for (auto* ch : o->children()) collect(ch, out);
}

std::vector<engine::GameObject*> shownObjects(engine::Scene& scene) {
    std::vector<engine::GameObject*> out;
    for (auto* root : scene.roots()) collect(root, out);
    return out;
}

engine::UiRect rectOf(engine::GameObject* o) { return o->getComponent<engine::RectTransform>()->canvasRect(); }

// The radar's square in canvas units, y up: it draws itself in screen pixels from the top left.
engine::UiRect radarRect(const RadarSystem& radar) {
    const glm::vec2 canvas = engine::RectTransform::canvasSize();
    const float k = canvas.x / float(engine::Screen::width());
    const glm::vec2 at = radar.position();
    return {at.x * k, canvas.y - (at.y + radar.Size) * k, radar.Size * k, radar.Size * k};
}

} // namespace

class AdvertLayout : public ServicesFixture, public ::testing::WithParamInterface<Size> {
protected:
    // A returning player's game at `size`, the services up and every scene registered.
    void startAReturningPlayer(const Size& size) {
        engine::Screen::setSize(size.width, size.height);
        quietStart();
        startReady();
        game::testing::saveAReturningPlayer();
        registerGameScenes();
    }
    // The strips of the banners on screen now.
    static std::vector<engine::UiRect> adverts() {
        std::vector<engine::UiRect> out;
        for (auto* o : shownObjects(engine::SceneManager::persistentScene()))
            if (o->name == "Strip" && o->parent() && o->parent()->name == "TestBanner")
                out.push_back(o->getComponent<engine::RectTransform>()->canvasRect());
        return out;
    }
    // No advert strip meets a pressable button of the scene, nor what else is named in `alsoClear`
    // (a header, the coin count, a dialog's panel as "Dialog/Panel").
    static void expectClear(const std::string& where, std::vector<std::string> alsoClear) {
        auto ads = adverts();
        ASSERT_FALSE(ads.empty()) << where << ": no banner on screen to check";
        int checked = 0;
        for (auto* o : shownObjects(*engine::SceneManager::activeScene())) {
            auto* rt = o->getComponent<engine::RectTransform>();
            if (!rt) continue;
            auto* button = o->getComponent<engine::Button>();
            auto named = [&](const std::string& name) { return std::find(alsoClear.begin(), alsoClear.end(), name) != alsoClear.end(); };
            bool listed = named(o->name) || (o->parent() && named(o->parent()->name + "/" + o->name));
            if (!(button && button->interactable) && !listed) continue;
            ++checked;
            for (const auto& ad : ads)
                EXPECT_FALSE(overlap(ad, rt->canvasRect()))
                    << where << ": the advert " << str(ad) << " covers " << o->name << " " << str(rt->canvasRect());
        }
        EXPECT_GT(checked, 3) << where << ": the buttons were not found";
    }
    // The shown object at PATH ("Parent/Child", nearest ancestor first as in scripts) in the active scene.
    static engine::UiRect rectAt(const std::string& path) {
        std::string parent, name = path;
        if (auto slash = path.find('/'); slash != std::string::npos) parent = path.substr(0, slash), name = path.substr(slash + 1);
        for (auto* o : shownObjects(*engine::SceneManager::activeScene())) {
            if (o->name != name) continue;
            bool under = parent.empty();
            for (auto* a = o->parent(); a && !under; a = a->parent()) under = a->name == parent;
            if (under)
                if (auto* rt = o->getComponent<engine::RectTransform>()) return rt->canvasRect();
        }
        ADD_FAILURE() << "nothing shown at " << path;
        return {};
    }
    // Each pair lies apart on screen: what the screens put side by side never overlaps, banner or not.
    static void expectApart(const std::string& where, const std::vector<std::pair<std::string, std::string>>& pairs) {
        for (const auto& [a, b] : pairs) {
            engine::UiRect ra = rectAt(a), rb = rectAt(b);
            EXPECT_FALSE(overlap(ra, rb)) << where << ": " << a << " " << str(ra) << " meets " << b << " " << str(rb);
        }
    }
};

TEST_P(AdvertLayout, NoBannerCoversAButtonOrADialog) {
    const Size size = GetParam();
    SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
    startAReturningPlayer(size);

    engine::SceneManager::loadScene(Constant::HomeScreen);
    stepSeconds(3);
    expectClear("main menu", {"MenuHeader", "Coins"});
    auto* menu = engine::findObjectOfType<MainMenuScript>();
    ASSERT_NE(menu, nullptr);
    menu->OnSettingGearPressed();
    stepSeconds(1);
    expectApart("settings", {{"SettingDown/DesktopSettings", "Coins/CoinIcon"}, {"SettingDown/DesktopSettings", "MenuHeader"},
                             {"SettingDown/DesktopSettings", "MenuFooter"}});
    menu->OnSettingDownPressed();
    stepSeconds(1);
    menu->Play();
    stepSeconds(2);
    expectClear("truck garage", {"CarSelectionHeader", "EarnedCoins"});
    menu->ShowModSelection();
    stepSeconds(4);
    expectClear("mode cards", {"ModHeader"});
    std::vector<std::pair<std::string, std::string>> cards;
    for (const char* card : {"ArenaModCard", "StuntModCard", "WhirlPoolCard"})
        for (const char* bar : {"ModHeader", "ModFooter"}) cards.push_back({card, bar});
    cards.push_back({"WhirlPoolCard/ComingSoonBadge", "WhirlPoolCard/Title"});
    cards.push_back({"WhirlPoolCard/ComingSoonBadge", "WhirlPoolCard/Line"});
    expectApart("mode cards", cards);
    menu->ShowLevelSelection();
    stepSeconds(4);
    expectClear("arena episodes", {"ArenaLevelHeader"});
    std::vector<std::pair<std::string, std::string>> episodes;
    for (const char* card : {"Episode1", "Episode2", "Episode3"})
        for (const char* bar : {"ArenaLevelHeader", "ArenaLevelFooter"}) episodes.push_back({card, bar});
    expectApart("arena episodes", episodes);
    menu->OnEpisode1Click();
    stepSeconds(2);
    expectApart("level grid", {{"EpisodeLevel1/LevelGridBacking", "EpisodeLevel1/Header"},
                               {"EpisodeLevel1/LevelGridBacking", "EpisodeLevel1/OnBackPressed"}});

    game::LevelRequest::submit({game::PlayMode::Arena, 1});
    engine::SceneManager::loadScene(Constant::GameplayScreen);
    // Level 1 opens on its cut scene; the objective then comes with the big banner.
    stepUntil([] { return engine::findObjectOfType<game::GamePlayHud>() && engine::findObjectOfType<game::GamePlayHud>()->Objectivedialog->activeInHierarchy(); }, 25);
    stepSeconds(1);
    expectClear("objective", {"Objectivedialog/Panel", "HealthBar", "LevelTitle"});
    // The objective's PLAY sits centred on its panel.
    engine::UiRect panel = rectAt("Objectivedialog/Panel"), play = rectAt("Objectivedialog/CloseObjectiveDialog");
    EXPECT_NEAR(play.x + play.w / 2, panel.x + panel.w / 2, 1.0f);
    // The medium rectangle's label wraps inside its strip, however far the placement scales it down.
    for (auto* o : shownObjects(engine::SceneManager::persistentScene()))
        if (o->name == "Label" && o->parent() && o->parent()->name == "Strip") {
            engine::UiRect strip = o->parent()->getComponent<engine::RectTransform>()->canvasRect();
            engine::UiRect label = o->getComponent<engine::RectTransform>()->canvasRect();
            EXPECT_TRUE(label.x >= strip.x && label.x + label.w <= strip.x + strip.w && label.y >= strip.y &&
                        label.y + label.h <= strip.y + strip.h)
                << "a banner's label " << str(label) << " runs out of its strip " << str(strip);
        }

    engine::findObjectOfType<game::GamePlayHud>()->CloseObjectiveDialog();
    stepSeconds(1);
    // In play the top row tells the wave and what is left of it, under the banner and beside the radar.
    auto* waveCounter = engine::findObjectOfType<game::GamePlayHud>()->gameObject().findDeep("WaveCounter");
    ASSERT_TRUE(waveCounter && waveCounter->activeInHierarchy()) << "no wave counter in play";
    EXPECT_EQ(waveCounter->findDeep("WaveText")->getComponent<engine::Text>()->text, "WAVE 1/1");
    expectClear("driving", {"WaveCounter", "LevelTitle", "HealthBar", "OnPausePressed"});
    auto* radar = engine::findObjectOfType<RadarSystem>();
    ASSERT_TRUE(radar && radar->isActiveAndEnabled()) << "no radar in play";
    for (const char* name : {"WaveCounter", "LevelTitle", "HealthBar"}) {
        auto* o = engine::findObjectOfType<game::GamePlayHud>()->gameObject().findDeep(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_FALSE(overlap(radarRect(*radar), rectOf(o)))
            << "the radar " << str(radarRect(*radar)) << " covers " << name << " " << str(rectOf(o));
    }
    expectApart("driving", {{"WaveCounter", "LevelTitle"}, {"WaveCounter", "HealthBar"}});
    // The red strip of a store that stopped saving, put where a level shows it, meets no button, the
    // top row or the speedometer (with or without the banner).
    SaveNotice::build(*engine::SceneManager::activeScene());
    auto* notice = engine::findObjectOfType<SaveNotice>();
    ASSERT_TRUE(notice && notice->banner);
    notice->banner->setActive(true);
    SaveNotice::place(*notice->banner, true);
    const engine::UiRect strip = rectOf(notice->banner);
    int apart = 0;
    for (auto* o : shownObjects(*engine::SceneManager::activeScene())) {
        auto* button = o->getComponent<engine::Button>();
        const bool named = o->name == "WaveCounter" || o->name == "LevelTitle" || o->name == "HealthBar" || o->name == "Dashboard";
        if (!o->getComponent<engine::RectTransform>() || !(named || (button && button->interactable))) continue;
        ++apart;
        EXPECT_FALSE(overlap(strip, rectOf(o))) << "the save strip " << str(strip) << " covers " << o->name << " " << str(rectOf(o));
    }
    EXPECT_GT(apart, 8) << "the HUD's pieces were not found";
    for (const auto& ad : adverts()) EXPECT_FALSE(overlap(strip, ad)) << "an advert " << str(ad) << " covers the save strip";
    notice->banner->setActive(false);
    engine::findObjectOfType<game::GamePlayHud>()->ShowLevelCompleteDialog();
    stepUntil([] { return engine::findObjectOfType<game::GamePlayHud>()->LevelComplete->activeInHierarchy(); }, 10);
    // The buttons slide in and the rectangle loads.
    stepSeconds(6);
    expectClear("level complete", {"LevelComplete/Panel"});
}

// Two players on one screen: one banner at most, clear of both players' HUDs and radars, in both
// layouts, and a pause brings neither an interstitial nor a second banner.
TEST_P(AdvertLayout, ASplitScreenHasOneBannerClearOfBothPlayersHuds) {
    const Size size = GetParam();
    SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
    startAReturningPlayer(size);
    for (auto layout : {SplitLayout::SideBySide, SplitLayout::Stacked}) {
        SCOPED_TRACE(SplitScreen::layoutName(layout));
        game::LevelRequest::submit({game::PlayMode::Arena, 2});
        engine::SceneManager::loadScene(Constant::GameplayScreen);
        engine::SceneManager::applyPending();
        auto arena = testing_support::seatTwoPlayers(*engine::SceneManager::activeScene(), layout);
        step();
        stepUntil([] { return engine::findObjectOfType<game::GamePlayHud>() && engine::findObjectOfType<game::GamePlayHud>()->Objectivedialog->activeInHierarchy(); }, 25);
        engine::findObjectOfType<game::GamePlayHud>()->CloseObjectiveDialog();
        // Through the first wave's garage intro, which hides the radars.
        auto* radar = arena.trucks[1]->getComponent<RadarSystem>();
        stepUntil([radar] { return radar->isActiveAndEnabled(); }, 20);
        stepSeconds(1);
        auto expectOneBannerClear = [&](const std::string& where) {
            auto ads = adverts();
            ASSERT_EQ(ads.size(), 1u) << where << ": the top banner, and no other";
            int checked = 0;
            for (const auto& seat : arena.seats) {
                for (auto* drawn : seat.hud->getComponentsInChildren<engine::Graphic>()) {
                    engine::UiRect r = rectOf(&drawn->gameObject());
                    EXPECT_FALSE(overlap(ads[0], r)) << where << ": the banner " << str(ads[0]) << " covers " << drawn->gameObject().name << " " << str(r);
                    ++checked;
                }
            }
            EXPECT_GT(checked, 20) << where;
            for (auto* truck : arena.trucks) {
                auto* radar = truck->getComponent<RadarSystem>();
                ASSERT_NE(radar, nullptr);
                if (!radar->isActiveAndEnabled()) continue;  // drawn only while driving
                EXPECT_FALSE(overlap(ads[0], radarRect(*radar))) << where << ": the banner covers a radar " << str(radarRect(*radar));
            }
        };
        expectOneBannerClear("driving");
        for (auto* truck : arena.trucks) EXPECT_TRUE(truck->getComponent<RadarSystem>()->isActiveAndEnabled()) << "a radar for each player";
        engine::findObjectOfType<game::GamePlayHud>()->OnPausePressed();
        stepSeconds(3);
        EXPECT_FALSE(cs()->fullScreenAdvertUp()) << "no interstitial inside a match";
        expectOneBannerClear("paused");
        engine::findObjectOfType<game::GamePlayHud>()->OnResumePressed();
        step(2);
    }
}

// The real two-player match, versus and co-op, in both layouts: a player comes from the menu with its
// banner up, and that one banner covers nothing either seat sees while driving (badges, health bars,
// speed read-outs, the score or wave row, the pause button, the radars).
TEST_P(AdvertLayout, TheTwoPlayerMatchKeepsItsOneBannerClearOfBothSeats) {
    const Size size = GetParam();
    SCOPED_TRACE(fmt::format("{}x{}", size.width, size.height));
    startAReturningPlayer(size);
    engine::SceneManager::loadScene(Constant::HomeScreen);
    stepSeconds(3);
    ASSERT_EQ(adverts().size(), 1u) << "the menu's top banner";
    for (auto kind : {MatchSetup::Kind::Versus, MatchSetup::Kind::Coop})
        for (auto layout : {SplitLayout::SideBySide, SplitLayout::Stacked}) {
            SCOPED_TRACE(fmt::format("{} {}", kind == MatchSetup::Kind::Versus ? "versus" : "co-op", SplitScreen::layoutName(layout)));
            engine::Prefs::setInt("TwoPlayerKind", int(kind));
            engine::Prefs::setInt("DesktopSplitLayout", int(layout));
            engine::SceneManager::loadScene("GamePlayTwo");
            engine::SceneManager::applyPending();
            auto& scene = *engine::SceneManager::activeScene();
            std::array<RadarSystem*, 2> radars{};
            for (int seat = 0; seat < 2; ++seat) {
                auto* truck = scene.findByName("Player" + std::to_string(seat + 1));
                ASSERT_NE(truck, nullptr);
                radars[size_t(seat)] = truck->getComponent<RadarSystem>();
                ASSERT_NE(radars[size_t(seat)], nullptr);
            }
            // Past the garage intro, which hides the HUD and the radars, and the countdown.
            stepUntil([&] { return radars[0]->isActiveAndEnabled() && radars[1]->isActiveAndEnabled(); }, 20);
            stepSeconds(4);
            auto ads = adverts();
            ASSERT_EQ(ads.size(), 1u) << "one top banner over the match, and no other";
            std::vector<engine::GameObject*> shown;
            collect(scene.findByName("MatchHUD"), shown);
            std::map<std::string, int> checked;
            for (auto* o : shown) {
                // The seam runs the window's height or width, under the banner by design.
                if (!o->getComponent<engine::Graphic>() || o->name == "Divider") continue;
                ++checked[o->name];
                EXPECT_FALSE(overlap(ads[0], rectOf(o))) << "the banner " << str(ads[0]) << " covers " << o->name << " " << str(rectOf(o));
            }
            const std::string row = kind == MatchSetup::Kind::Versus ? "Score" : "WaveCounter";
            for (const auto& [name, count] : std::map<std::string, int>{{"Badge", 2}, {"HealthBar", 2}, {"Speed", 2}, {"OnPausePressed", 1}, {row, 1}})
                EXPECT_EQ(checked[name], count) << name << " shown and checked";
            for (auto* radar : radars)
                EXPECT_FALSE(overlap(ads[0], radarRect(*radar))) << "the banner covers a radar " << str(radarRect(*radar));
        }
}

// An interstitial asked for on pause that has not loaded yet never opens once the player drives again.
using LivePlayAdverts = ServicesFixture;

TEST_F(LivePlayAdverts, AnInterstitialStillLoadingAtResumeDoesNotOpenDuringPlay) {
    formatProfile("interstitial", {{"latency", 4.0}});
    quietStart();
    startReady();
    engine::Prefs::setInt("ConsentAccepted", 1);
    registerGameScenes();
    game::LevelRequest::submit({game::PlayMode::Arena, 2});
    engine::SceneManager::loadScene(Constant::GameplayScreen);
    stepUntil([] { return engine::findObjectOfType<game::GamePlayHud>() && engine::findObjectOfType<game::GamePlayHud>()->Objectivedialog->activeInHierarchy(); }, 10);
    auto* hud = engine::findObjectOfType<game::GamePlayHud>();
    hud->CloseObjectiveDialog();
    stepSeconds(1);
    hud->OnPausePressed();
    step(2);
    hud->OnResumePressed();
    for (int i = 0; i < 10 * 60; ++i) {
        step();
        ASSERT_FALSE(cs()->fullScreenAdvertUp()) << "an advert opened over live play after " << i << " frames";
    }
    EXPECT_TRUE(inters()->interstitial && inters()->interstitial->CanShowAd()) << "it loaded meanwhile, for the next pause";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, AdvertLayout, ::testing::Values(Size{800, 450}, Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace game::test
