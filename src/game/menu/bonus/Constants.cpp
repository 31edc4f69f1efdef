/*
 * Reads and writes the daily bonus progress through Prefs, giving a default for each value not yet
 * saved.
 */
#include "game/menu/bonus/Constants.hpp"

#include "engine/prefs/Prefs.hpp"

namespace game {

void Constants::SetDailyBonusDontShowAgain(int value) { engine::Prefs::setInt(DAILY_BONUS_DONT_SHOW_AGAIN, value); }
// Despite the name, 1 lets the bonus be offered. GiveBonus writes 0, and TimeManagement restores 1
// after a whole day.
int Constants::GetDailyBonusDontShowAgain() { return engine::Prefs::getInt(DAILY_BONUS_DONT_SHOW_AGAIN, 1); }
void Constants::SetDailyBonusNumber(int value) { engine::Prefs::setInt(DAILY_BONUS_NUMBER, value); }
int Constants::GetDailyBonusNumber() { return engine::Prefs::getInt(DAILY_BONUS_NUMBER, 0); }
void Constants::SetDailyBonusLastTime(const std::string& value) { engine::Prefs::setString(DAILY_BONUS_LAST_TIME, value); }
std::string Constants::GetDailyBonusLastTime() { return engine::Prefs::getString(DAILY_BONUS_LAST_TIME, ""); }

} // namespace game
