#pragma once
#include <string>

namespace game {

struct ArenaPlan;

// The music a scene plays, so that the scene before it can have the piece made ahead: the menu's, an
// arena's (for the level chosen), the Dust Bowl's for the stunt courses and free play; "" for none.
std::string sceneMusic(const std::string& sceneName);
std::string arenaMusic(const ArenaPlan& plan);

} // namespace game
