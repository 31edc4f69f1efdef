/*
 * Names the Prefs entries that DailyBonus and TimeManagement share, so both work on the same saved
 * progress.
 */
#pragma once
#include <string>

namespace game {

// The saved keys of the daily bonus and their accessors.
class Constants {
public:
    // Public because its presence matters too: lastClaim() checks for the key, and ResetDailyBonus
    // deletes it to forget the claim.
    static inline const std::string DAILY_BONUS_LAST_TIME = "DAILY_BONUS_LAST_TIME_";

    static void SetDailyBonusDontShowAgain(int value);
    static int GetDailyBonusDontShowAgain();
    static void SetDailyBonusNumber(int value);
    static int GetDailyBonusNumber();
    static void SetDailyBonusLastTime(const std::string& value);
    static std::string GetDailyBonusLastTime();

private:
    static inline const std::string DAILY_BONUS_DONT_SHOW_AGAIN = "DAILY_BONUS_DONT_SHOW_AGAIN";
    static inline const std::string DAILY_BONUS_NUMBER = "DAILY_BONUS_NUMBER_";
};

} // namespace game
