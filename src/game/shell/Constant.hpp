#pragma once
#include <string>

namespace game {

// Run state shared by every scene, scene and key names, defaults and texts. Fields keep their values for
// the whole run; only the game's own writes change them.
struct Constant {
    // Progress and run state.
    static inline int currentLevel = 1;
    static inline int currentStuntLevel = 1;
    static inline int Selected_Level = 0;
    static inline int NumberOfLeveUnlock = 1;
    static inline int EnemyTaskLevelBase = 0;
    static inline int defaultPlayerCoins = 0;
    static inline bool Isnext = false;
    static constexpr int kArenaLevels = 30;
    static constexpr int kStuntLevels = 10;

    // Mode.
    static inline std::string ModSelection = "ModSelection";
    static inline const std::string EpisodeArena = "EpisodeArena";
    static inline const std::string EpisodeStunt = "EpisodeStunt";
    static bool isArena() { return ModSelection == EpisodeArena; }
    static bool isStunt() { return ModSelection == EpisodeStunt; }

    // Scenes.
    static inline const std::string HomeScreen = "MainMenu";
    static inline const std::string GameplayScreen = "GamePlay";
    static inline const std::string GameplayScreenStunt = "GamePlayStunt";
    static inline const std::string LoadingScreen = "Loading";
    static inline std::string CurrentScene;

    // Saved key names.
    static inline const std::string level = "Level";
    static inline const std::string stuntLevel = "StuntLevel";
    static inline const std::string MenuMusic = "MenuMusic";
    static inline const std::string Sound = "Sound";
    static inline const std::string RateUs = "RateUs";
    static inline const std::string WelcomeBonus = "welcomebonus";
    static inline const std::string ReviveOption = "reviveOption";
    static inline const std::string SelectedCar = "SelectedCar";
    // The driver chosen in the driver garage; the player spawner seats it in the "SelectedCar" truck.
    static inline const std::string SelectedChar = "SelectedChar";
    // The mode the last level was started in from the menu, for the menu's Continue.
    static inline const std::string LastMode = "LastMode";

    // Store identity (build settings).
    static inline std::string Package_Name = "com.brakestorm.truckwars";
    // The game's own page in the store.
    static std::string StorePageURL() { return "https://store.brakestorm.example/apps/details?id=" + Package_Name; }
    static inline std::string More_App_URL = "https://store.brakestorm.example/developer?id=Brakestorm+Games";

    // Texts that nothing reads (kept with the rest of the game's texts).
    static inline const std::string Tip1 = "Eat fruit from the trees to keep your food up.";
    static inline const std::string Tip2 = "Drink from the river whenever your water runs low.";
    static inline const std::string Tip3 = "Rest in your shelter at night to win back energy.";
    static inline const std::string StuntObjectiveLvl1 = "Begin your Demolition Derby Survival Challenge. Destroy opponent Trucks.";
    static inline const std::string StuntObjectiveLvl2 = "Fight & kill 2 Crocodile, 1 Hen and 1 Sheep for survival or be killed!";
    static inline const std::string StuntObjectiveLvl3 = "Hunt 3 Deer before sunset to survive the jungle night.";
    static inline const std::string StuntObjectiveLvl4 = "Fight off 2 Wolves that are circling your camp.";
    static inline const std::string StuntObjectiveLvl5 = "Kill 1 Bear that guards the only clean water in the jungle.";
    static inline const std::string StuntObjectiveLvl6 = "Catch 4 Fish and 2 Hens to stock up food for the storm.";
    static inline const std::string StuntObjectiveLvl7 = "Survive the attack of 3 Hyenas on the jungle path.";
    static inline const std::string StuntObjectiveLvl8 = "Kill 2 Snakes hiding near your shelter before you sleep.";
    static inline const std::string StuntObjectiveLvl9 = "Fight the Tiger that hunts in the tall grass and stay alive.";
    static inline const std::string StuntObjectiveLvl10 = "Hunt 2 Boars and 2 Sheep to feed the survivors.";
    static inline const std::string StuntObjectiveLvl11 = "Defeat the pack leader Lion to rule the jungle.";
    static inline const std::string ObjectiveLvl22 = "Fight 3 Wolves in the dark jungle and survive till dawn.";
    static inline const std::string ObjectiveLvl23 = "Kill 2 Crocodiles at the river to get fresh water.";
    static inline const std::string ObjectiveLvl24 = "Hunt 4 Deer to save your food supply from running out.";
    static inline const std::string ObjectiveLvl25 = "Drive off the Bear that raids your camp at night.";
    static inline const std::string ObjectiveLvl26 = "Kill 3 Hyenas before they reach your shelter.";
    static inline const std::string ObjectiveLvl27 = "Survive the jungle storm and hunt 2 Boars for food.";
    static inline const std::string ObjectiveLvl28 = "Fight the Tiger in the clearing and stay alive.";
    static inline const std::string ObjectiveLvl29 = "Kill 2 Snakes and 1 Crocodile guarding the river.";
    static inline const std::string ObjectiveLvl30 = "Defeat the Lion and every animal of the jungle to survive.";
    static inline const std::string ObjectiveLvl11Repeat = "Survive again: hunt 2 Hens and 1 Sheep before night.";
    static inline const std::string ObjectiveLvl15Repeat = "Survive again: fight off the Wolves around your camp.";
    static inline const std::string ObjectiveLvl21Repeat = "Survive again: kill the Crocodile at the river bank.";
    static inline const std::string ObjectiveLvl23Repeat = "Survive again: find water before your energy runs out.";
    static inline const std::string ObjectiveLvl24Repeat = "Survive again: hunt Deer to refill your food.";
    static inline const std::string ObjectiveLvl25Repeat = "Survive again: keep the Bear away from your shelter.";
    static inline const std::string ObjectiveMeetFrined = "Find your friend lost in the jungle and bring him to the camp.";
    static inline const std::string ObjectiveMeetWife = "Find your wife at the waterfall and survive together.";

    // Saved on/off switches; true means the stored value is exactly 1.
    static void SetMusicStatus(bool state);
    static bool GetMusicStatus();
    static void SetSoundStatus(bool state);
    static bool GetSoundStatus();
    static void SetRateUsStatus(bool state);
    static bool GetRateUsStatus();

    // Back to the first-run values (tests only; a run of the game never resets these).
    static void resetForTests();
};

} // namespace game
