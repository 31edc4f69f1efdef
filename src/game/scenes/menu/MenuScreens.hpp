#pragma once
#include "game/scenes/menu/MenuBuild.hpp"

// One builder per screen of the main menu, called in this order by buildMainMenuScene.
namespace game {
class TwoPlayerSetupScript;
}

namespace game::mainmenu {

void buildBackdrop(MenuBuild& m);
void buildMainPanel(MenuBuild& m);
void buildGarages(MenuBuild& m);
void buildModeCards(MenuBuild& m);
// Built by the mode cards, whose 2 PLAYERS card opens it.
TwoPlayerSetupScript* buildTwoPlayerSetup(MenuBuild& m);
void buildArena(MenuBuild& m);
void buildStunt(MenuBuild& m);
void buildUnlockDialog(MenuBuild& m);
void buildSettings(MenuBuild& m);
void buildSettingsCorner(MenuBuild& m);
void buildRateUs(MenuBuild& m);
void buildBonuses(MenuBuild& m);

} // namespace game::mainmenu
