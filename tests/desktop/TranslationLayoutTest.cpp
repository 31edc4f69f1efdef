// Each shipped catalogue laid out in the boxes of the main menu (its dialogs included, shown or not),
// the loading screen, a level's, a course's and free play's HUD, the services' dialogs and the save
// strip, the test ad network's advert and consent form, every level's story line in the objective
// dialog's and the HUD's story boxes, and the texts given while playing (objectives, notices, medals,
// the store toast, the advert's countdown) in theirs: a label whose translation would have to shrink below the readable limit (smaller
// than the renderer shrinks to, so drawn past its box) where the English fits is reported and fails.
#include "OffscreenFixture.hpp"

#include "engine/backend/desktop/TextCache.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/Translation.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "support/ArenaTables.hpp"
#include "game/menu/Language.hpp"
#include "game/presentation/SaveNotice.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "sdk/ads/AdOverlay.hpp"
#include "game/shell/LevelRequest.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

using namespace engine;

namespace {

class TranslationLayout : public OffscreenFixture {
protected:
    struct Label {
        std::string where, text;
        int fontSize;
        bool bold, rich;
        float w, h;
    };
    // Every label of the active scene, and with `kept` of the objects kept across loads (empty ones
    // too, for the texts filled in later), with its box in canvas units, as the renderer lays it out.
    static void collect(std::vector<Label>& into, bool kept = false) {
        std::vector<GameObject*> roots = SceneManager::activeScene()->roots();
        if (kept)
            for (auto* r : SceneManager::persistentScene().roots()) roots.push_back(r);
        for (auto* root : roots)
            for (auto* t : root->getComponentsInChildren<Text>(true)) {
                auto* rt = t->gameObject().getComponent<RectTransform>();
                if (!rt) continue;
                UiRect r = rt->canvasRect();
                into.push_back({SceneManager::activeSceneName() + ": " + t->gameObject().parent()->name + "/" + t->gameObject().name,
                                t->text, t->fontSize, t->bold, t->richText, r.w, r.h});
            }
    }
    // Whether `text` fits the label's box at the readable limit or above (1 pixel a canvas unit).
    bool fits(TextCache& cache, const Label& l, const std::string& text) {
        TextCache::Request req;
        req.text = text;
        req.pixelSize = l.fontSize;
        req.bold = l.bold;
        req.rich = l.rich;
        req.wrapWidth = int(std::ceil(l.w)) + 2;
        const int boxH = int(std::ceil(l.h)) + 2;
        const TextBlock* b = cache.fit(req, req.wrapWidth, boxH, 0);
        return b && b->width <= req.wrapWidth && b->height <= boxH;
    }
};

TEST_F(TranslationLayout, NoTranslatedLabelShrinksBelowTheReadableLimit) {
    ASSERT_EQ(Screen::width(), 1280) << "one pixel a canvas unit";
    game::registerGameScenes();
    Prefs::setInt("ConsentAccepted", 1);
    std::vector<Label> labels;
    for (const char* scene : {"Splash", "MainMenu", "GamePlayStunt", "GamePlayFree"}) {
        SceneManager::loadScene(scene);
        SceneManager::applyPending();
        frames(2);
        collect(labels);
    }
    // A course's finish dialog is built with the course.
    game::LevelRequest::submit({game::PlayMode::Stunt, 1});
    SceneManager::loadScene("GamePlayStunt");
    SceneManager::applyPending();
    frames(2);
    collect(labels);
    game::LevelRequest::submit({game::PlayMode::Arena, 1});
    SceneManager::loadScene("GamePlay");
    SceneManager::applyPending();
    frames(2);
    game::SaveNotice::build(SceneManager::persistentScene());
    // The test ad network's advert and consent form, put up over the level as the services do.
    auto advert = sdk::ads::AdOverlay::fullScreen("Rewarded interstitial", "bsads-test/interstitial", {}, {}, true);
    auto consent = sdk::ads::AdOverlay::consentForm({}, {}, {});
    collect(labels, true);
    advert.remove();
    consent.remove();
    ASSERT_GT(labels.size(), 100u);
    // The texts given to a label while playing, each in that label's box.
    std::vector<std::pair<std::string, std::vector<std::string>>> later{
        {"/Objective", {}},
        {"SaveNoticeBanner/SaveNoticeText", {}},
        {"/Progress", {"10 / 10 won"}},
        {"/ResultMedal", {"GOLD  +1000 BONUS", "SILVER  +500 BONUS", "BRONZE  +250 BONUS"}},
        {"storeToast/Text", {"Opening the store page\u2026", "The store page could not be opened"}},
        {"TestAdvert/Status", {"Reward in 5 s", "Reward earned: close the advert", "Close the advert"}},
        {"TestAdvert/Kind", {"Interstitial", "Rewarded video", "Rewarded interstitial", "App-open advert"}},
    };
    for (const auto& level : game::testing::allArenaLevels())
        if (!level.objective.empty()) later[0].second.push_back(level.objective);
    for (size_t n = 0; n < size_t(Prefs::Notice::Count); ++n) later[1].second.push_back(Prefs::noticeText(Prefs::Notice(n)));
    std::vector<Label> laterLabels;
    for (const auto& [where, texts] : later) {
        size_t boxes = 0;
        for (const auto& label : labels)
            if (label.where.ends_with(where) || label.where.find(": " + where) != std::string::npos) {
                ++boxes;
                for (const auto& text : texts) {
                    laterLabels.push_back(label);
                    laterLabels.back().text = text;
                }
            }
        EXPECT_GT(boxes, 0u) << "no label " << where;
    }
    labels.insert(labels.end(), laterLabels.begin(), laterLabels.end());
    // Every level's story line in the box the story is shown in.
    std::vector<std::string> stories;
    for (const char* kind : {"arena", "stunt"})
        for (const auto& file : std::filesystem::directory_iterator(Application::assetsDir() + "/levels/" + kind)) {
            auto level = nlohmann::json::parse(std::ifstream(file.path()), nullptr, false);
            if (level.is_object() && level.contains("story") && level["story"].is_string()) stories.push_back(level["story"].get<std::string>());
        }
    std::vector<Label> storyLabels;
    for (const auto& label : labels)
        if (label.where.ends_with("/MyText") || label.where.ends_with("/StoryLine"))
            for (const auto& story : stories) {
                storyLabels.push_back(label);
                storyLabels.back().text = story;
            }
    ASSERT_GE(storyLabels.size(), 2 * stories.size()) << "the objective dialog's story and the HUD's story line, each with every story";
    labels.insert(labels.end(), storyLabels.begin(), storyLabels.end());

    TextCache cache;
    ASSERT_TRUE(cache.init("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    std::string report;
    int tooLong = 0;
    for (const auto& l : game::Language::shipped()) {
        Translation::Catalogue c;
        std::string error;
        if (std::string(l.code) != "en") {
            ASSERT_TRUE(Translation::read(game::Language::cataloguePath(l.code), c, error)) << error;
        }
        for (const auto& label : labels) {
            if (label.text.empty()) continue;
            std::string text = Translation::lookup(c, label.text).value_or(label.text);
            if (fits(cache, label, text)) continue;
            bool english = fits(cache, label, label.text);
            report += std::string("\n  ") + l.code + " " + label.where + ": \"" + text + "\" in " + std::to_string(int(label.w)) + "x" +
                      std::to_string(int(label.h)) + (english ? "" : " (the English does not fit either)");
            if (english) ++tooLong;
        }
    }
    std::cout << "labels laid out: " << labels.size() << " in each of " << game::Language::kShipped << " languages; beyond the readable limit:"
              << (report.empty() ? std::string(" none") : report) << "\n";
    EXPECT_EQ(tooLong, 0) << report;
}

} // namespace
