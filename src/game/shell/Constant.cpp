#include "game/shell/Constant.hpp"

#include "engine/prefs/Prefs.hpp"

namespace game {

void Constant::SetMusicStatus(bool state) { engine::Prefs::setInt(MenuMusic, state ? 1 : 0); }
// A key that was never saved reads as 0, so the switch is off until something sets it.
bool Constant::GetMusicStatus() { return engine::Prefs::getInt(MenuMusic, 0) == 1; }
void Constant::SetSoundStatus(bool state) { engine::Prefs::setInt(Sound, state ? 1 : 0); }
bool Constant::GetSoundStatus() { return engine::Prefs::getInt(Sound, 0) == 1; }
void Constant::SetRateUsStatus(bool state) { engine::Prefs::setInt(RateUs, state ? 1 : 0); }
bool Constant::GetRateUsStatus() { return engine::Prefs::getInt(RateUs, 0) == 1; }

} // namespace game
