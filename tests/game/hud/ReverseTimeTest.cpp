#include "HudFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/ReverseTime.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"

namespace game::testing {
namespace {

using Revive = HudFixture;

TEST_F(Revive, TheCountdownRunsInRealTimeAndFailsTheLevelOnce) {
    engine::Prefs::setInt("reviveOption", 1);
    ReverseTime* countdown = nullptr;
    engine::Text* timer = nullptr;
    openLevel(PlayMode::Arena, 4, [&](engine::Scene& s) {
        countdown = s.findByName("reviveDialogue")->scene().createObject("Countdown", s.findByName("reviveDialogue"))
                        ->addComponent<ReverseTime>();
        timer = s.createObject("timerTxt", &countdown->gameObject())->addComponent<engine::Text>();
        countdown->timerTxt = timer;
    });
    connectReviveCountdown(*countdown, *hud);
    hud->ReviveChance();
    engine::Time::setTimeScale(0.0001f); // paused: the offer still counts down
    std::vector<std::string> shownDigits;
    run(0.5);
    for (int i = 0; i < 5; ++i) {
        shownDigits.push_back(timer->text);
        run(1.0);
    }
    EXPECT_EQ(shownDigits, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_TRUE(hud->levelEnded()) << "one second after the 1";
    EXPECT_TRUE(hud->levelEnded());
    EXPECT_FALSE(shown(&countdown->gameObject()));
    hud->reviveDialogue->setActive(true);
    engine::Time::setTimeScale(1.0f);
    run(3.0);
    EXPECT_TRUE(shown(hud->LevelFail));
    EXPECT_EQ(countdown->secondsLeft(), 0) << "shown again, the countdown neither restarts nor fails again";
}

} // namespace
} // namespace game::testing
