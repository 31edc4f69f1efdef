#pragma once

namespace game {

// The hand-over from a level to the main menu's advert counter (MainMenuScript::showAdsOnSomeEvent):
// the HUD marks each level start in the save, and the counter moves only when it finds the mark, which
// it takes, so it counts the returns from a level and not every visit to the menu. Kept in the save
// (Constant::LevelStarted) rather than in memory: a level quit by closing the game still counts at the
// next start.
struct LevelStartMark {
    static void set();
    // Whether a level has started since the last take; the mark is gone afterwards.
    static bool take();
};

} // namespace game
