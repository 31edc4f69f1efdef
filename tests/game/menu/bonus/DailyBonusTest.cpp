#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/menu/bonus/Constants.hpp"
#include "game/menu/bonus/DailyBonus.hpp"
#include "game/menu/bonus/TimeManagement.hpp"

#include <gtest/gtest.h>

namespace {

using game::DailyBonus;
using game::TimeManagement;

constexpr int64_t kClaim = 1'700'000'000; // a Tuesday in November 2023, UTC
constexpr int64_t kHour = 3600;

// One program run holding the bonus panel and the clock, at a fixed moment. The saved settings live on
// from run to run, like on a device.
class DailyBonusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::SceneManager::registerScene("Bonus", 97, [](engine::Scene& s) {
            auto* clock = s.createObject("TimeManagement")->addComponent<TimeManagement>();
            auto* panel = s.createObject("dailyBonusUIObject");
            auto* bonus = s.createObject("DailyBonus")->addComponent<DailyBonus>();
            bonus->dailyBonusUIObject = panel;
            bonus->timeManagement = clock;
            const int coins[] = {250, 500, 0, 1000};
            for (int i = 0; i < 4; ++i) {
                auto* slot = s.createObject("Bonus" + std::to_string(i), panel);
                slot->addComponent<engine::RectTransform>();
                slot->addComponent<engine::Image>()->color = {1.0f, 0.5f, 0.1f, 1.0f};
                s.createObject("Icon", slot)->addComponent<engine::Image>();
                auto* b = slot->addComponent<engine::Button>();
                b->interactable = false;
                bonus->dailyBonuses.push_back(
                    {i == 2 ? DailyBonus::BonusType::truck : DailyBonus::BonusType::Coins, coins[i], b});
            }
            panel->setActive(false);
        });
    }
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::close();
        engine::Prefs::deleteAll();
    }
    void TearDown() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
    }
    // Starts the program at `unixSeconds` and runs `seconds` of it.
    void run(int64_t unixSeconds, float seconds = 1.2f) {
        engine::Runtime::reset();
        engine::Clock::freezeAt(unixSeconds);
        openPanelScene(seconds);
    }
    void openPanelScene(float seconds = 1.2f) {
        engine::SceneManager::loadScene("Bonus");
        engine::SceneManager::applyPending();
        frames(int(seconds * 60));
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    static DailyBonus* bonus() { return engine::findObjectOfType<DailyBonus>(); }
    static bool panelShown() { return bonus()->dailyBonusUIObject->activeSelf(); }
    // The slot on offer when the panel is up, else -1.
    static int offered() {
        if (!panelShown()) return -1;
        int found = -1;
        for (int i = 0; i < int(bonus()->dailyBonuses.size()); ++i)
            if (bonus()->dailyBonuses[size_t(i)].bonusButton->interactable) found = found == -1 ? i : -2;
        return found;
    }
};

TEST_F(DailyBonusTest, SavedDatesUseTheSixtyFourBitTickFormWithTheLocalMarker) {
    const auto epoch = TimeManagement::time_point{};
    // Ticks are 100 nanoseconds long and counted from the year 1, which puts the Unix epoch at
    // 621,355,968,000,000,000. The marker is bit 63, the sign bit of an int64_t, so the saved
    // number is negative.
    EXPECT_EQ(TimeManagement::encodeDate(epoch), int64_t(621'355'968'000'000'000ULL | (1ULL << 63)));
    EXPECT_LT(TimeManagement::encodeDate(epoch), 0);
    // The odd 123457 microseconds show that the round trip keeps fractions of a second, not just
    // whole ones.
    const auto claim = TimeManagement::time_point(std::chrono::seconds(kClaim) + std::chrono::microseconds(123457));
    const auto back = TimeManagement::decodeDate(std::to_string(TimeManagement::encodeDate(claim)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(*back - claim).count(), 0);
    // In order: nothing, no digits, digits followed by letters, and a number too large for 64
    // bits.
    for (const char* bad : {"", "yesterday", "12abc", "99999999999999999999"}) EXPECT_FALSE(TimeManagement::decodeDate(bad)) << bad;
}

// A saved date the clock cannot hold reads as its first or last instant, never a wrapped one: '0' and
// '1' are year 1, INT64_MIN is the local marker alone (year 1 too), INT64_MAX is far past year 2262.
TEST_F(DailyBonusTest, SavedDatesBeyondTheClockSaturate) {
    using T = TimeManagement::time_point;
    const std::pair<const char*, T> cases[] = {
        {"0", T::min()}, {"1", T::min()}, {"-9223372036854775808", T::min()}, {"-1", T::max()}, {"9223372036854775807", T::max()},
    };
    for (const auto& [text, want] : cases) {
        auto got = TimeManagement::decodeDate(text);
        ASSERT_TRUE(got.has_value()) << text;
        EXPECT_EQ(*got, want) << text;
    }
    // The bonus then counts whole days from it without overflowing either way.
    engine::Prefs::setString("DAILY_BONUS_LAST_TIME_", "0");
    run(kClaim);
    EXPECT_GE(engine::findObjectOfType<TimeManagement>()->wholeDays(), 1);
}

TEST_F(DailyBonusTest, AFirstRunOffersSlotZeroAfterOneSecondPulsingWithTheOthersDimmed) {
    // 0.9 seconds is 54 frames, just short of the wait; the 12 frames after it make 66, or 1.1
    // seconds, just past it.
    run(kClaim, 0.9f);
    EXPECT_FALSE(panelShown());
    frames(12);
    ASSERT_EQ(offered(), 0);
    auto* current = bonus()->dailyBonuses[0].bonusButton;
    auto* other = bonus()->dailyBonuses[1].bonusButton;
    EXPECT_EQ(engine::Tween::countOn(*current->gameObject().getComponent<engine::RectTransform>()), 1);
    EXPECT_FLOAT_EQ(other->gameObject().getComponent<engine::Image>()->color.a, 0.67f);
    EXPECT_FLOAT_EQ(other->gameObject().getComponent<engine::Image>()->color.r, 1.0f) << "laid-out colour times white";
    EXPECT_FLOAT_EQ(other->gameObject().findDeep("Icon")->getComponent<engine::Image>()->color.a, 0.67f);
    EXPECT_FLOAT_EQ(current->gameObject().getComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_TRUE(engine::Log::contains("fncjdnvfm"));
}

TEST_F(DailyBonusTest, ClaimingACoinSlotPaysItAndTheSameDayOffersNothing) {
    engine::Prefs::setInt("Coins", 1000);
    run(kClaim);
    // Slot 0 pays 250 on top of the saved 1000, and the slot number moves on to 1 for the next
    // claim.
    bonus()->GiveBonus(0);
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 1250);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(game::Constants::GetDailyBonusNumber(), 1);
    EXPECT_EQ(game::Constants::GetDailyBonusDontShowAgain(), 0);
    // The claim is at 22:13 UTC, so two hours later the UTC date has already changed. Still
    // nothing is offered, because days are counted as full 24-hour spans since the claim.
    run(kClaim + 2 * kHour);
    EXPECT_EQ(offered(), -1);
}

TEST_F(DailyBonusTest, TheNextRunOffersBySlotAndWholeDaysSinceTheClaim) {
    struct Case {
        const char* what;
        int64_t later;
        int offered;
        int64_t unclaimedRun = 0; // a run in between that leaves the offer unclaimed
    };
    const Case cases[] = {
        {"23 hours", 23 * kHour, -1},
        {"30 hours", 30 * kHour, 1},
        {"47 hours 59 minutes", 47 * kHour + 59 * 60, 1},
        {"50 hours", 50 * kHour, 0},
        {"the clock set back", -5 * kHour, -1},
        // Offered a day later and left: the clock then set back into the claim's own day offers nothing.
        {"5 hours after an unclaimed offer at 30 hours", 5 * kHour, -1, 30 * kHour},
        {"the clock set back after an unclaimed offer", -5 * kHour, -1, 30 * kHour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::deleteAll();
        run(kClaim);
        bonus()->GiveBonus(0);
        if (c.unclaimedRun) {
            run(kClaim + c.unclaimedRun, 2.5f);
            ASSERT_EQ(offered(), 1);
        }
        run(kClaim + c.later, 2.5f);  // starting over takes a second wait
        EXPECT_EQ(offered(), c.offered);
    }
}

TEST_F(DailyBonusTest, ATruckSlotUnlocksTruckOneAndAfterTheLastSlotTheNextDayOffersSlotZero) {
    // Two slots claimed, the last one a day and an hour ago.
    game::Constants::SetDailyBonusNumber(2);
    // Claiming slot 0 saves 1 and 0 for these two settings, so 2 and 1 stand for slot 1 as the
    // last claim.
    game::Constants::SetDailyBonusDontShowAgain(1);
    game::Constants::SetDailyBonusLastTime(std::to_string(TimeManagement::encodeDate(
        TimeManagement::time_point(std::chrono::seconds(kClaim - 25 * kHour)))));
    run(kClaim);
    ASSERT_EQ(offered(), 2);
    bonus()->GiveBonus(2);
    EXPECT_EQ(engine::Prefs::getInt("CarLock1"), 1);

    run(kClaim + 25 * kHour);
    ASSERT_EQ(offered(), 3);
    bonus()->GiveBonus(3);
    // Slot 3 is the last, so the number wraps from 3 to 0 instead of going on to 4.
    EXPECT_EQ(game::Constants::GetDailyBonusNumber(), 0);
    run(kClaim + 25 * kHour + 2 * kHour);
    EXPECT_EQ(offered(), -1) << "the same day";
    // None of these starts claims anything, so all three spans count from the claim of slot 3. One
    // day leads to slot 0 as the next in turn, longer gaps lead there by starting over.
    for (int64_t hours : {25, 50, 30 * 24}) {
        run(kClaim + 25 * kHour + hours * kHour, 2.5f);
        EXPECT_EQ(offered(), 0) << hours << " hours after the last slot";
    }
}

TEST_F(DailyBonusTest, AnUnreadableSavedDateCountsAsNoClaim) {
    game::Constants::SetDailyBonusLastTime("not a date");
    run(kClaim);
    EXPECT_EQ(offered(), 0);
}

TEST_F(DailyBonusTest, OpeningTheMenuAgainInTheSameRunCountsTheDaysAfresh) {
    run(kClaim);
    bonus()->GiveBonus(0);
    openPanelScene();
    EXPECT_EQ(offered(), -1);
    engine::Clock::advance(30.0 * kHour);
    openPanelScene(2.0f);
    EXPECT_EQ(offered(), 1);
    EXPECT_EQ(engine::findObjectsOfType<TimeManagement>().size(), 1u) << "each menu has its own clock";
}

} // namespace
