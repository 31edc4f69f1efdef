/*
 * Exercises the star-rating dialog and the component that chooses between its landscape and
 * portrait variants. The fixture builds the dialog piece by piece while it is inactive and
 * activates it last, so the rating component starts with its fields filled. Each rating test then
 * taps stars through starCliked, may submit, and reads the outcome from the star sprites, the
 * active flags of the boxes and the last opened URL.
 */
#include "../../engine/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/RateSystem.hpp"
#include "game/menu/RateUsOrientationManager.hpp"
#include "game/shell/Constant.hpp"

namespace {

class RateSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dialog = scene().createObject("Dialog");
        dialog->setActive(false);
        scene().beginBatch();
        rate = dialog->addComponent<game::RateSystem>();
        // The two sprite names only have to differ: stars() prints '*' for "lit" and '.' for
        // anything else.
        rate->ClickedStar = "lit";
        rate->UnclickedStar = "unlit";
        rate->contentText = scene().createObject("contentText", dialog)->addComponent<engine::Text>();
        rate->Stars = scene().createObject("Stars", dialog);
        for (int i = 0; i < 5; ++i) scene().createObject("Star" + std::to_string(i + 1), rate->Stars)->addComponent<engine::Image>();
        rate->RateUsBox = scene().createObject("RateUsBox", dialog);
        rate->ThanksBox = scene().createObject("ThanksBox", dialog);
        rate->ThanksBox->setActive(false);
        rate->SubmitButton = scene().createObject("SubmitButton", dialog);
        rate->SubmitButton->setActive(false);
        scene().endBatch();
        dialog->setActive(true);
    }
    std::string stars() const {
        std::string s;
        for (auto* star : rate->Stars->children()) s += star->getComponent<engine::Image>()->sprite == "lit" ? '*' : '.';
        return s;
    }
    engine::GameObject* dialog = nullptr;
    game::RateSystem* rate = nullptr;
};

TEST_F(RateSystemTest, StarsLightUpToTheTappedOne) {
    EXPECT_EQ(stars(), ".....");
    EXPECT_EQ(rate->contentText->text, "<b>Enjoying Brakestorm?</b>");
    // The number is how many stars light from the left, so 2 after 4 must also put out the third
    // and fourth. Zero and -3 light none, yet starsRated keeps the number as given.
    const std::pair<int, const char*> taps[] = {{4, "****."}, {2, "**..."}, {5, "*****"}, {0, "....."}, {-3, "....."}};
    for (auto [index, lit] : taps) {
        rate->starCliked(index);
        EXPECT_EQ(stars(), lit) << index;
        EXPECT_EQ(rate->starsRated, index);
    }
    EXPECT_TRUE(rate->SubmitButton->activeSelf());
}

TEST_F(RateSystemTest, ThreeStarsOrMoreOpenTheStorePageOnSubmit) {
    // Two and three sit on either side of the threshold. The reset comes before each pass so that
    // a page opened earlier cannot count for the next.
    for (auto [count, opens] : {std::pair{2, false}, {0, false}, {3, true}}) {
        SCOPED_TRACE(count);
        engine::Application::reset();
        rate->starCliked(count);
        rate->RateUsSubmit();
        EXPECT_FALSE(rate->RateUsBox->activeSelf());
        EXPECT_TRUE(rate->ThanksBox->activeSelf());
        EXPECT_EQ(engine::Application::lastOpenedURL() == game::Constant::StorePageURL(), opens);
    }
}

TEST_F(RateSystemTest, ReopeningResetsTheStarsButLeavesTheBoxes) {
    rate->starCliked(4);
    rate->RateUsSubmit();
    // Switching the dialog off and on is what clears the rating; the boxes keep the state the
    // submit left them in.
    dialog->setActive(false);
    dialog->setActive(true);
    EXPECT_EQ(rate->starsRated, 0);
    EXPECT_EQ(stars(), ".....");
    EXPECT_TRUE(rate->ThanksBox->activeSelf());
    EXPECT_FALSE(rate->RateUsBox->activeSelf());
}

TEST_F(RateSystemTest, TheOrientationManagerShowsTheVariantThatFitsTheScreen) {
    for (auto [w, h, portrait] : {std::tuple{1280, 720, false}, {720, 1280, true}}) {
        engine::Screen::setSize(w, h);
        auto* holder = scene().createObject("rateUs");
        holder->setActive(false);
        auto* m = holder->addComponent<game::RateUsOrientationManager>();
        m->LandscapeDialog = scene().createObject("LandscapeDialog", holder);
        m->PortraitDialog = scene().createObject("PortraitDialog", holder);
        // Both variants start hidden, so the one found active afterwards was switched on by the
        // manager when its holder woke.
        m->LandscapeDialog->setActive(false);
        m->PortraitDialog->setActive(false);
        holder->setActive(true);
        EXPECT_EQ(m->PortraitDialog->activeSelf(), portrait);
        EXPECT_EQ(m->LandscapeDialog->activeSelf(), !portrait);
    }
    // The screen size is global, so the landscape size is put back for whatever runs next.
    engine::Screen::setSize(1280, 720);
}

} // namespace
