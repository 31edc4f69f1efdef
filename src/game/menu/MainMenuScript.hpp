#pragma once
#include "engine/core/Component.hpp"
#include "game/menu/BackStack.hpp"
#include "game/shell/LevelRequest.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
class Wiring;
} // namespace engine

namespace game {

class AnimationHandler;
class CarSelectionScript;
class CharacterSelectionScript;
class EpisodeCard;
class LockedButtonController;
class levelContainer;

// Runs the main menu: restores the level counters, music and coin count when the menu opens, switches
// between its panels, toggles sound and music, grants the welcome bonus and rewarded coins, offers
// the next level through the unlock dialog, and starts a level through the loading scene.
class MainMenuScript : public engine::Component {
public:
    engine::GameObject* UnlockDialog = nullptr;
    engine::GameObject* EpisodeArenaMod = nullptr;
    engine::GameObject* EpisodeStuntMod = nullptr;
    engine::GameObject* EpisodeWhirlPoolMod = nullptr;
    engine::GameObject* play = nullptr;
    engine::GameObject* LevelupDialog = nullptr;
    engine::GameObject* rateUs = nullptr;
    engine::GameObject* EpisodeLevel1 = nullptr;
    engine::GameObject* EpisodeLevel2 = nullptr;
    engine::GameObject* EpisodeLevel3 = nullptr;
    // Carries the audio source of the menu music.
    engine::GameObject* MenuMusic = nullptr;
    engine::GameObject* SettingUp = nullptr;
    engine::GameObject* SettingDown = nullptr;
    engine::GameObject* SettingBG = nullptr;
    engine::GameObject* SoundON = nullptr;
    engine::GameObject* SoundOff = nullptr;
    engine::GameObject* MusicON = nullptr;
    engine::GameObject* MusicOFF = nullptr;
    engine::GameObject* Setting = nullptr;
    engine::GameObject* UnlockLevelWatchVideoButton = nullptr;
    engine::GameObject* mainBackground = nullptr;
    engine::GameObject* VehicleSelection = nullptr;
    engine::GameObject* mmStuff = nullptr;
    engine::GameObject* menuCanvas = nullptr;
    engine::GameObject* carSelectionCanvas = nullptr;
    engine::Text* CoinsText = nullptr;
    bool ClearPrefs = false;
    engine::Text* StoreCash = nullptr;
    engine::GameObject* cashAnimation = nullptr;
    engine::GameObject* ModsSelectionScreen = nullptr;
    engine::GameObject* CharSelectionScreen = nullptr;
    engine::GameObject* WelcomeBonus = nullptr;
    // A moment's note when "More games" opens the store page ("Opening the store page…"), or says
    // why it could not; its text is the Text widget under it.
    engine::GameObject* storeToast = nullptr;
    // The line under Continue that names what it starts ("LEVEL 5", "STUNT 3").
    engine::Text* ContinueLine = nullptr;

    // Laid out for a player level and experience display that nothing fills.
    engine::GameObject* UnlockLevelValue = nullptr;
    engine::GameObject* Episode1 = nullptr;
    engine::GameObject* Episode2 = nullptr;
    engine::GameObject* Episode3 = nullptr;
    engine::Image* XpFiller = nullptr;
    engine::GameObject* PlayerLevel = nullptr;
    engine::Text* XpShowText = nullptr;
    engine::Text* Levelvalue = nullptr;
    engine::Text* PlayerCoins = nullptr;
    int Playerlevel = 0;
    float currentXp = 0.0f;
    float MaxXp = 0.0f;
    engine::GameObject* backButton = nullptr;
    engine::GameObject* AllLevels = nullptr;
    engine::GameObject* Coins = nullptr;
    engine::Text* lvlSelectionCash = nullptr;

    // The two garages, the driver garage's canvas and the backdrop's camera, for leaving a garage.
    CarSelectionScript* CarSelection = nullptr;
    CharacterSelectionScript* CharSelection = nullptr;
    engine::GameObject* CharSelectionCanvas = nullptr;
    engine::GameObject* mainMenuCamera = nullptr;
    // The panels' entrances and the coins' flourish.
    AnimationHandler* animations = nullptr;
    // The daily bonus dialog, opened from the footer.
    engine::GameObject* dailyBonusUIObject = nullptr;
    // The captions of the settings corner's quick switches.
    engine::Text* CornerSoundText = nullptr;
    engine::Text* CornerMusicText = nullptr;
    // Every level grid and lock overlay of the menu, looked at again when a level opens.
    std::vector<levelContainer*> levelGrids;
    std::vector<LockedButtonController*> levelLocks;
    std::vector<EpisodeCard*> episodeCards;
    // The panels Back returns through.
    BackStack backStack;

    void Play();
    // One press to play on: the highest open arena level, or the highest open stunt course when a
    // course was started last, with the saved truck and driver, after the interstitial turn Play has.
    void Continue();
    void LoadVehicleSelection();
    void UnLoadVehicleSelection();
    void ShowCharacterSelection();
    void ShowModSelection();
    void ShowLevelSelection();
    void ShowLevelSelectionStunt();
    void OnEpisode1Click();
    void OnEpisode2Click();
    void OnEpisode3Click();
    void OnBackPressed();
    void CloseLevelUpDialog();
    void OnSettingPresssed();
    void OnSettingBackPressed();
    void OnSettingUpPressed();
    void OnSettingDownPressed();
    void OnSoundPressed();
    void OnMusicPressed();
    void RateUsPressed();
    void OnRateUSButtonPressed();
    void RateUs();
    void RateUsLater();
    void MoregamesPressed();
    void WelcomeBonusCollect();
    void showRewardedVideo();
    void RewardedVideoComplete();
    // The level the next start plays (a level button's, or Continue's), and the start itself, with the
    // saved truck and driver.
    void selectLevel(PlayMode mode, int level) {
        selectedMode_ = mode;
        selectedLevel_ = level;
    }
    void loadGameplayScene();
    void ShowNextLevelUnlockDialog(std::function<void()> UnlockLevel);
    void UnlockNextLevel();

    // A rewarded video's reward; the menu open when the video ends (if any) opens its next level.
    static void UnlockNextLevelInOpenMenu();
    // The unlock offers stand while an arena level is still closed.
    static bool CanUnlockNextLevel();
    void WatchVideoToUnlockNextLevel();
    void OnUnlockLevelWatchVideoPressed();
    void CloseUnlockDialog();
    void RefreshLevelButtons();

    void OnTruckGarageBack();
    void OnDriverGarageGo();
    void OnDriverGarageBack();
    void OnModBackPressed();
    void ShowWhirlPool();
    void CloseWhirlPool();

    void OnSettingGearPressed();
    void OnCornerSoundPressed();
    void OnCornerMusicPressed();
    void OnSettingClosePressed();
    void OnRateUsStorePressed();
    void OnRateUsLaterPressed();

    void OnWelcomeBonusCollectPressed();
    void OpenDailyBonus();
    void CloseDailyBonus();

    void awake() override;
    void start() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine AddCashAnimation();
    engine::Routine ContinueAfterAdvert();
    engine::Routine ShowStoreToast(std::string note);
    void RewardedVideoCompleted();
    void FillerXP(engine::Image* Filler, float currentvalue, float Maxvalue);
    void showAds();
    void showAdsOnSomeEvent();
    // Sound id 0 through the scene's sound object, when there is one.
    void click();
    void playMenuMusic(bool on);
    void refreshSettingCorner();

    engine::GameObject* SoundManager = nullptr;
    std::function<void()> LevelUnlock;
    int toastRoutine_ = 0;
    bool continuing_ = false;
    PlayMode selectedMode_ = PlayMode::None;
    int selectedLevel_ = 0;
};

} // namespace game
