/*
 * Checks two timed pieces of interface by running the scene to moments just before and just after
 * each expected change. StoryPanel builds a text panel whose letters appear one by one and whose
 * Ok button follows the last letter. The other test opens a level-complete dialog at a tiny time
 * scale and samples the positions of its three buttons.
 */
#include "../SceneFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/LetterTyping.hpp"
#include "game/hud/LevelCompleteAnim.hpp"

namespace game::testing {
namespace {

class StoryPanel : public SceneFixture {
protected:
    void openPanel(std::string story) {
        open([&](engine::Scene& s) {
            auto* panel = s.createObject("LetterTyping");
            typing = panel->addComponent<LetterTyping>();
            typing->MyText = s.createObject("MyText", panel)->addComponent<engine::Text>();
            typing->Ok = s.createObject("Ok", panel);
            // Hidden at the start, so its appearance marks the end of the typing.
            typing->Ok->setActive(false);
            typing->GameStoryString = story;
        });
    }
    LetterTyping* typing = nullptr;
};

TEST_F(StoryPanel, FiftyLettersTakeFiveSecondsThenTheGameHolds) {
    openPanel(std::string(50, 'x'));
    // The stop is at 4.88 s, halfway between letter 49 at 4.84 and letter 50 at 4.92.
    run(1.0 + 0.08 * 48 + 0.04); // letter n comes at 1 + 0.08 (n - 1)
    EXPECT_EQ(typing->MyText->text.size(), 49u);
    EXPECT_FALSE(shown(typing->Ok));
    run(0.08);
    EXPECT_EQ(typing->MyText->text.size(), 50u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Now at 5.04 s: the button and the held time scale come one letter interval after the last
    // letter, not together with it.
    run(0.08);
    EXPECT_TRUE(shown(typing->Ok));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), LetterTyping::kHeldTimeScale);
}

TEST_F(StoryPanel, SkipCompletesTheTextAtTheNextLetter) {
    openPanel("Smash every truck in the bowl.");
    run(1.2);
    typing->skipIt();
    // The skip is only a request: the text is still partial right after the call, and the next
    // letter, due at 1.24 s, brings the rest.
    EXPECT_NE(typing->MyText->text, typing->GameStoryString);
    run(0.1);
    EXPECT_EQ(typing->MyText->text, typing->GameStoryString);
    EXPECT_TRUE(shown(typing->Ok));
    // The request is cleared once it has been served.
    EXPECT_FALSE(typing->skip);
}

TEST_F(SceneFixture, LevelCompleteButtonsSlideInOneAfterTheOther) {
    engine::RectTransform* buttons[3] = {};
    engine::GameObject* dialog = nullptr;
    open([&](engine::Scene& s) {
        dialog = s.createObject("LevelComplete");
        dialog->setActive(false);
        auto* anim = dialog->addComponent<LevelCompleteAnim>();
        const char* names[] = {"next", "restart", "home"};
        for (int i = 0; i < 3; ++i) {
            buttons[i] = s.createObject(names[i], dialog)->addComponent<engine::RectTransform>();
            buttons[i]->anchoredPosition = {900.0f, 0.0f};
        }
        anim->next = buttons[0];
        anim->restart = buttons[1];
        anim->home = buttons[2];
    });
    step(1);
    dialog->setActive(true);
    // At this scale three real seconds are only 0.0003 scaled ones, so a slide tied to scaled time
    // would leave the buttons at 900.
    engine::Time::setTimeScale(0.0001f); // real time: the pause does not hold the buttons back
    auto x = [&](int i) { return buttons[i]->anchoredPosition.x; };
    // The samples fall at 1.2, 2.05, 2.25 and 3.0 s after the dialog opens.
    run(1.2);
    EXPECT_GT(x(0), 0.0f);
    EXPECT_LT(x(0), 900.0f);
    EXPECT_EQ(x(1), 900.0f);
    run(0.85);
    EXPECT_EQ(x(0), 0.0f);
    EXPECT_GT(x(1), 0.0f);
    EXPECT_EQ(x(2), 900.0f) << "the last starts 2.1 s after the dialog opens";
    run(0.2);
    EXPECT_EQ(x(1), 0.0f);
    EXPECT_LT(x(2), 900.0f);
    run(0.75);
    EXPECT_EQ(x(2), 0.0f) << "and arrives at 2.9 s";
}

} // namespace
} // namespace game::testing
