#pragma once
#include <string>

namespace game {

// Scene and saved key names, defaults, limits and texts; no run state (the save and the scenes own that).
struct Constant {
    // Progress defaults and limits (the counters themselves are saved: LevelProgress reads them).
    static constexpr int defaultPlayerCoins = 0;
    // LevelLoader bounds the level by the size of its own list, not by this figure, so raising it
    // here adds no level there.
    static constexpr int kArenaLevels = 30;
    static constexpr int kStuntLevels = 10;

    // The modes' names as "LastMode" saves them (game::PlayMode in play).
    static inline const std::string EpisodeArena = "EpisodeArena";
    static inline const std::string EpisodeStunt = "EpisodeStunt";

    // Scenes.
    static inline const std::string HomeScreen = "MainMenu";
    static inline const std::string GameplayScreen = "GamePlay";
    static inline const std::string GameplayScreenStunt = "GamePlayStunt";
    static inline const std::string GameplayScreenFree = "GamePlayFree";
    static inline const std::string LoadingScreen = "Loading";

    // Saved key names.
    static inline const std::string level = "Level";
    static inline const std::string stuntLevel = "StuntLevel";
    static inline const std::string MenuMusic = "MenuMusic";
    static inline const std::string Sound = "Sound";
    static inline const std::string RateUs = "RateUs";
    static inline const std::string WelcomeBonus = "welcomebonus";
    static inline const std::string ReviveOption = "reviveOption";
    static inline const std::string SelectedCar = "SelectedCar";
    // A garage's model N is owned when "<prefix>N" is 1: trucks "CarLock0"..., drivers "CharLock0"....
    static inline const std::string TruckLockPrefix = "CarLock";
    static inline const std::string DriverLockPrefix = "CharLock";
    // The driver chosen in the driver garage; the player spawner seats it in the "SelectedCar" truck.
    static inline const std::string SelectedChar = "SelectedChar";
    // The mode the last level was started in from the menu, for the menu's Continue.
    static inline const std::string LastMode = "LastMode";
    // A level has started since the main menu's advert counter last ran (LevelStartMark).
    static inline const std::string LevelStarted = "ChartBoastPart";

    // Store identity (build settings).
    static inline const std::string Package_Name = "com.brakestorm.truckwars";
    // The game's own page in the store.
    static std::string StorePageURL() { return "https://store.brakestorm.example/apps/details?id=" + Package_Name; }
    // The developer's page "More games" opens where the services settings name none.
    static inline const std::string More_App_URL = "https://store.brakestorm.example/developer?id=Brakestorm+Games";

    // Saved on/off switches; true means the stored value is exactly 1.
    static void SetMusicStatus(bool state);
    // Reads the preferences on each call instead of a cached field.
    static bool GetMusicStatus();
    static void SetSoundStatus(bool state);
    static bool GetSoundStatus();
    static void SetRateUsStatus(bool state);
    static bool GetRateUsStatus();
};

} // namespace game
