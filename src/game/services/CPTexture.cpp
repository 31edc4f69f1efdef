/*
 * Forms a promoted app's store address from the configurable prefix and its package.
 */
#include "game/services/CPTexture.hpp"

namespace game {

std::string CPTexture::getLink() const { return StoreAppDetailsPrefix + appPackage; }

} // namespace game
