#include "game/services/CPTexture.hpp"

#include "game/services/ServicesSettings.hpp"

namespace game {

std::string CPTexture::getLink() const { return ServicesSettings::shared().storeAppDetailsPrefix + appPackage; }

} // namespace game
