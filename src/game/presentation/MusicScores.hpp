#pragma once
#include "game/presentation/MusicPiece.hpp"

#include <string_view>

// The game's music, written as scores: the menu's relaxed piece and a driving piece for each arena, each
// 32 bars in sections (an intro, a first theme, a second, a break and the first theme again, round to
// the intro), at the peak music keeps under the effects.
namespace game::music {

MusicPiece menu(float peak);
// The Dust Bowl's (also the stunt courses' and free play's), the Steel Yard's and the Iron Pit's.
enum class Arena { DustBowl, SteelYard, IronPit };
MusicPiece arena(Arena which, float peak);

} // namespace game::music
