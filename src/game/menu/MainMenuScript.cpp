#include "game/menu/MainMenuScript.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Application.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/CarSelectionScript.hpp"
#include "game/menu/CharacterSelectionScript.hpp"
#include "game/menu/EpisodeCard.hpp"
#include "game/menu/LockedButtonController.hpp"
#include "game/menu/MenuServices.hpp"
#include "game/menu/levelContainer.hpp"
#include "game/presentation/AnimationHandler.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/services/InterstitialTurn.hpp"
#include "game/services/ServicesSettings.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/LevelRequest.hpp"
#include "game/shell/LevelProgress.hpp"
#include "game/shell/LevelStartMark.hpp"
#include "vehicle/TruckController.hpp"

#include <string>

namespace game {
namespace {
using engine::show;
int savedCoins() { return CoinWallet::balance(); }
} // namespace

void MainMenuScript::awake() {
    if (engine::Prefs::getInt(Constant::WelcomeBonus, 0) == 0) show(WelcomeBonus, true);
    if (auto* a = animations) a->MenuAnimation();
}

void MainMenuScript::start() {
    if (ClearPrefs) engine::Prefs::deleteAll();
    SoundManager = engine::findWithTag("Sound");
    MenuServices::event("MainMenu");
    playMenuMusic(!Constant::GetMusicStatus());

    if (LevelProgress::arenaCounter() > 9 || LevelProgress::stuntCounter() > 9) show(UnlockLevelWatchVideoButton, false);

    if (CoinsText) CoinsText->text = std::to_string(savedCoins());
    if (ContinueLine)
        ContinueLine->text = LevelProgress::lastMode() == PlayMode::Stunt
                                 ? "STUNT " + std::to_string(LevelProgress::nextStuntCourse())
                                 : "LEVEL " + std::to_string(LevelProgress::nextArenaLevel());
    MenuServices::hideBigBanner();
    MenuServices::topBanner();
}

void MainMenuScript::click() {
    if (!engine::alive(SoundManager)) return;
    // The member SoundManager, a game object, hides the class of the same name here, so the class
    // has to be written with its namespace.
    if (auto* sm = SoundManager->getComponent<game::SoundManager>()) sm->PlaySound(sounds::ButtonClick);
}

void MainMenuScript::playMenuMusic(bool on) {
    if (!MenuMusic) return;
    auto* source = MenuMusic->getComponent<engine::AudioSource>();
    if (!source) return;
    if (on)
        source->play();
    else
        source->stop();
}

// --- panels -------------------------------------------------------------------------------------

void MainMenuScript::Play() {
    MenuServices::event("PlayBTN");
    click();
    MenuServices::interstitial();
    LoadVehicleSelection();
}

void MainMenuScript::Continue() {
    if (continuing_) return;
    continuing_ = true;
    MenuServices::event("ContinueBTN");
    click();
    const PlayMode mode = LevelProgress::lastMode();
    selectLevel(mode, mode == PlayMode::Stunt ? LevelProgress::nextStuntCourse() : LevelProgress::nextArenaLevel());
    startRoutine(ContinueAfterAdvert());
}

// The level loads once the advert is closed, not behind it: the opening of level 1 runs in real time.
engine::Routine MainMenuScript::ContinueAfterAdvert() {
    co_await InterstitialTurn::take();
    loadGameplayScene();
}

void MainMenuScript::LoadVehicleSelection() {
    show(mmStuff, false);
    show(menuCanvas, false);
    show(VehicleSelection, true);
    if (auto* a = animations) a->CarSelectionAnimation();
}

void MainMenuScript::UnLoadVehicleSelection() {
    click();
    show(mmStuff, true);
    show(menuCanvas, true);
    show(carSelectionCanvas, false);
    show(VehicleSelection, false);
}

void MainMenuScript::ShowCharacterSelection() {
    click();
    show(CharSelectionScreen, true);
    show(carSelectionCanvas, false);
    show(VehicleSelection, false);
    if (auto* a = animations) a->CharSelectionAnimation();
}

void MainMenuScript::ShowModSelection() {
    click();
    show(ModsSelectionScreen, true);
    if (auto* a = animations) a->ModsSelectionAnimation();
}

void MainMenuScript::ShowLevelSelection() {
    show(ModsSelectionScreen, false);
    show(EpisodeArenaMod, true);
    if (auto* a = animations) a->LevelArenaAnimation();
    click();
    backStack.push(EpisodeArenaMod);
    MenuServices::interstitial();
    MenuServices::event("User_ArenaModSelected");
}

void MainMenuScript::ShowLevelSelectionStunt() {
    show(ModsSelectionScreen, false);
    show(EpisodeStuntMod, true);
    if (auto* a = animations) a->LevelStuntAnimation();
    click();
    MenuServices::interstitial();
    MenuServices::event("User_StuntModSelected");
    backStack.push(EpisodeStuntMod);
}

void MainMenuScript::OnEpisode1Click() {
    click();
    backStack.push(EpisodeLevel1);
    show(EpisodeArenaMod, false);
    show(EpisodeLevel1, true);
}

void MainMenuScript::OnEpisode2Click() {
    backStack.push(EpisodeLevel2);
    click();
    show(EpisodeArenaMod, false);
    show(EpisodeLevel2, true);
}

void MainMenuScript::OnEpisode3Click() {
    backStack.push(EpisodeLevel3);
    click();
    show(EpisodeArenaMod, false);
    show(EpisodeLevel3, true);
}

void MainMenuScript::OnBackPressed() {
    click();
    show(backStack.pop(), false);
    // With nothing left underneath, Back lands on the mode cards.
    if (auto* below = backStack.peek())
        show(below, true);
    else
        show(ModsSelectionScreen, true);
}

// --- garages and modes ---------------------------------------------------------------------------

void MainMenuScript::OnTruckGarageBack() {
    if (CarSelection) CarSelection->BackButton();
    UnLoadVehicleSelection();
}

// From the driver garage to the mode cards over the backdrop.
void MainMenuScript::OnDriverGarageGo() {
    show(CharSelectionCanvas, false);
    show(CharSelectionScreen, false);
    show(mainMenuCamera, true);
    show(mmStuff, true);
    ShowModSelection();
}

void MainMenuScript::OnDriverGarageBack() {
    // BackButton() swaps the canvas and camera back to the truck garage; the two calls after it
    // undo the screen change made by ShowCharacterSelection().
    if (CharSelection) CharSelection->BackButton();
    show(CharSelectionScreen, false);
    show(VehicleSelection, true);
}

void MainMenuScript::OnModBackPressed() {
    click();
    show(ModsSelectionScreen, false);
    show(mmStuff, true);
    show(menuCanvas, true);
}

void MainMenuScript::ShowWhirlPool() {
    click();
    show(EpisodeWhirlPoolMod, true);
}

void MainMenuScript::CloseWhirlPool() {
    click();
    show(EpisodeWhirlPoolMod, false);
}

void MainMenuScript::CloseLevelUpDialog() {
    click();
    show(LevelupDialog, false);
}

// --- settings and rating ------------------------------------------------------------------------

void MainMenuScript::OnSettingPresssed() {
    MenuServices::event("Setting_Sounds_Music");
    click();
    show(Setting, true);
    // A true status means off, so it drives the OFF picture directly and the ON picture negated.
    const bool soundOff = Constant::GetSoundStatus();
    show(SoundOff, soundOff);
    show(SoundON, !soundOff);
    const bool musicOff = Constant::GetMusicStatus();
    show(MusicOFF, musicOff);
    show(MusicON, !musicOff);
    OnSettingUpPressed();
}

void MainMenuScript::OnSettingBackPressed() {
    MenuServices::event("Setting_Closed");
    click();
    show(Setting, false);
}

void MainMenuScript::OnSettingUpPressed() {
    click();
    show(SettingBG, true);
}

void MainMenuScript::OnSettingDownPressed() {
    click();
    show(SettingBG, false);
    show(SettingUp, true);
    show(SettingDown, false);
}

void MainMenuScript::OnSettingClosePressed() {
    // Closes both the settings dialog and its corner panel, resetting the arrows so that the next
    // opening starts from the folded state.
    OnSettingBackPressed();
    OnSettingDownPressed();
}

void MainMenuScript::refreshSettingCorner() {
    if (CornerSoundText) CornerSoundText->text = Constant::GetSoundStatus() ? "SOUND: OFF" : "SOUND: ON";
    if (CornerMusicText) CornerMusicText->text = Constant::GetMusicStatus() ? "MUSIC: OFF" : "MUSIC: ON";
}

void MainMenuScript::OnSettingGearPressed() {
    // The labels are brought up to date before the corner is shown, since the switches may have
    // been changed in the settings dialog meanwhile.
    refreshSettingCorner();
    OnSettingUpPressed();
    show(SettingDown, true);
    show(SettingUp, false);
}

void MainMenuScript::OnCornerSoundPressed() {
    OnSoundPressed();
    // The labels are read from the stored status, so they are refreshed after the switch has
    // flipped it.
    refreshSettingCorner();
}

void MainMenuScript::OnCornerMusicPressed() {
    OnMusicPressed();
    refreshSettingCorner();
}

void MainMenuScript::OnSoundPressed() {
    click();
    // A true status means the sound is off now, so this branch turns it on.
    if (Constant::GetSoundStatus()) {
        MenuServices::event("Setting_Sounds_ON");
        show(SoundOff, false);
        show(SoundON, true);
        Constant::SetSoundStatus(false);
    } else {
        MenuServices::event("Setting_Sounds_OFF");
        show(SoundOff, true);
        show(SoundON, false);
        // The effects already playing stop with the switch.
        if (engine::alive(SoundManager))
            if (auto* sm = SoundManager->getComponent<game::SoundManager>()) {
                sm->PlaySound(sounds::StopEffects);
                sm->PlaySound(sounds::StopAnimals);
            }
        Constant::SetSoundStatus(true);
    }
    // The backdrop trucks' engines follow the switch now, not at the next visit.
    for (auto* truck : scene().findObjectsOfType<vehicle::TruckController>()) truck->setAudioEnabled(!Constant::GetSoundStatus());
}

void MainMenuScript::OnMusicPressed() {
    if (Constant::GetMusicStatus()) {
        MenuServices::event("Setting_Music_ON");
        show(MusicOFF, false);
        show(MusicON, true);
        Constant::SetMusicStatus(false);
        // The menu music is started or stopped directly, so the switch is heard at once.
        playMenuMusic(true);
    } else {
        MenuServices::event("Setting:Music:OFF");
        show(MusicOFF, true);
        show(MusicON, false);
        Constant::SetMusicStatus(true);
        playMenuMusic(false);
    }
}

void MainMenuScript::RateUsPressed() {
    MenuServices::event("RateUS_Button");
    click();
    show(rateUs, true);
    // The play button is hidden while the question is up; both RateUs() and RateUsLater() bring it
    // back.
    show(play, false);
    OnSettingUpPressed();
}

void MainMenuScript::OnRateUSButtonPressed() {
    show(rateUs, true);
    click();
}

void MainMenuScript::RateUs() {
    MenuServices::event("RateUS_MENU_YES");
    show(rateUs, false);
    click();
    show(play, true);
    engine::Application::openURL(Constant::StorePageURL());
}

void MainMenuScript::RateUsLater() {
    MenuServices::event("RateUS_MENU_NO");
    click();
    show(play, true);
    show(rateUs, false);
}

void MainMenuScript::OnRateUsStorePressed() {
    RateUs();
    OnSettingDownPressed();
}

void MainMenuScript::OnRateUsLaterPressed() {
    RateUsLater();
    OnSettingDownPressed();
}

void MainMenuScript::MoregamesPressed() {
    MenuServices::event("MoreGames");
    click();
    const auto& page = ServicesSettings::shared().developerPage;
    const bool opened = engine::Application::openURL(page.empty() ? Constant::More_App_URL : page);
    if (toastRoutine_) stopRoutine(toastRoutine_);
    toastRoutine_ = startRoutine(ShowStoreToast(opened ? "Opening the store page\u2026" : "The store page could not be opened"));
}

// The note is passed by value so that it lives in the coroutine frame, not in the caller's
// temporary.
engine::Routine MainMenuScript::ShowStoreToast(std::string note) {
    if (engine::alive(storeToast))
        if (auto* text = storeToast->getComponentInChildren<engine::Text>(true)) text->text = note;
    show(storeToast, true);
    co_await engine::realSeconds(2.0);
    show(storeToast, false);
}

// --- coins --------------------------------------------------------------------------------------

void MainMenuScript::WelcomeBonusCollect() {
    engine::Prefs::Transaction claim;
    const int sum = CoinWallet::add(1000);
    engine::Prefs::setInt(Constant::WelcomeBonus, 1);
    if (auto* a = animations) a->CoinsAnimation(sum);
}

void MainMenuScript::OnWelcomeBonusCollectPressed() {
    WelcomeBonusCollect();
    show(WelcomeBonus, false);
}

void MainMenuScript::OpenDailyBonus() {
    click();
    show(dailyBonusUIObject, true);
}

void MainMenuScript::CloseDailyBonus() {
    click();
    show(dailyBonusUIObject, false);
}

void MainMenuScript::showRewardedVideo() {
    // The menu may be gone when the video ends; the reward then goes to whichever menu is open.
    MenuServices::rewardedVideo([] {
        if (auto* menu = engine::findObjectOfType<MainMenuScript>()) menu->RewardedVideoCompleted();
    });
}

void MainMenuScript::RewardedVideoCompleted() { RewardedVideoComplete(); }

void MainMenuScript::RewardedVideoComplete() {
    // The coins are credited before the animation starts, so the reward does not depend on the
    // routine running to its end.
    CoinWallet::add(500);
    startRoutine(AddCashAnimation());
}

engine::Routine MainMenuScript::AddCashAnimation() {
    show(cashAnimation, true);
    co_await engine::seconds(1.5);
    // The balance is read after the wait, so coins gained or spent during the animation are
    // included.
    if (StoreCash) StoreCash->text = std::to_string(savedCoins());
    show(cashAnimation, false);
}

void MainMenuScript::FillerXP(engine::Image* Filler, float currentvalue, float Maxvalue) {
    // A maximum of zero leaves the bar unchanged instead of dividing by it; 30 of 120 fills it to
    // 0.25. The ratio is not clamped here.
    if (Filler && Maxvalue != 0.0f) Filler->fillAmount = currentvalue / Maxvalue;
}

void MainMenuScript::showAds() { MenuServices::topBanner(); }

void MainMenuScript::showAdsOnSomeEvent() {
    if (!LevelStartMark::take()) return;
    if (engine::Prefs::getInt("MM_Ad_Call") != 0) {
        engine::Prefs::setInt("MM_Ad_Call", 0);
        engine::log("MainMenu advert counter: MM_Ad_Call back to 0");
    } else {
        engine::Prefs::setInt("MM_Ad_Call", 1);
        engine::log("MainMenu advert counter: MM_Ad_Call set to 1");
    }
}

// --- levels -------------------------------------------------------------------------------------

void MainMenuScript::loadGameplayScene() {
    backStack.clear();
    if (selectedMode_ == PlayMode::None) {
        // No mode card was ever chosen, so there is no gameplay scene to go to: stay in the menu.
        engine::logError("MainMenu: a level was started before any mode was chosen");
        return;
    }
    LevelRequest::submit(LevelRequest::withSavedGarage(selectedMode_, selectedLevel_));
    LevelProgress::rememberMode(selectedMode_);
    Loading::open(LevelRequest::sceneOf(selectedMode_));
}

void MainMenuScript::ShowNextLevelUnlockDialog(std::function<void()> UnlockLevel) {
    click();
    // Over the level grid, so that closing it lands where the player was.
    show(UnlockDialog, true);
    // Kept until UnlockNextLevel() runs it; a later offer replaces it. LockedButtonController
    // passes a callback that hides the pressed overlay.
    LevelUnlock = std::move(UnlockLevel);
}

void MainMenuScript::UnlockNextLevel() {
    click();
    show(UnlockDialog, false);
    // Thirty arena levels: a video watched with all of them open unlocks nothing.
    const int counter = LevelProgress::arenaCounter();
    if (counter >= Constant::kArenaLevels) return;
    engine::Prefs::setInt(Constant::level, counter + 1);
    if (LevelUnlock) LevelUnlock();
}

bool MainMenuScript::CanUnlockNextLevel() { return LevelProgress::arenaCounter() < Constant::kArenaLevels; }

void MainMenuScript::WatchVideoToUnlockNextLevel() {
    // The video may end after the menu was left: the reward goes to the menu open by then, if any.
    MenuServices::rewardedVideo(UnlockNextLevelInOpenMenu);
}

// Then every grid and overlay looks again, so the opened level is playable at once.
void MainMenuScript::UnlockNextLevelInOpenMenu() {
    auto* menu = engine::findObjectOfType<MainMenuScript>();
    if (!menu) return;
    menu->UnlockNextLevel();
    menu->RefreshLevelButtons();
}

void MainMenuScript::RefreshLevelButtons() {
    for (auto* grid : levelGrids)
        if (engine::alive(grid)) grid->RefreshLevelIntractability();
    for (auto* lock : levelLocks)
        if (engine::alive(lock)) lock->refreshLevel();
    for (auto* card : episodeCards)
        if (engine::alive(card)) card->refresh();
}

void MainMenuScript::OnUnlockLevelWatchVideoPressed() {
    click();
    show(UnlockDialog, true);
}

void MainMenuScript::CloseUnlockDialog() {
    click();
    show(UnlockDialog, false);
}

void MainMenuScript::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("UnlockDialog", UnlockDialog)
        .need("animations", animations)
        .need("EpisodeArenaMod", EpisodeArenaMod)
        .need("EpisodeStuntMod", EpisodeStuntMod)
        .need("EpisodeWhirlPoolMod", EpisodeWhirlPoolMod)
        .need("play", play)
        .need("LevelupDialog", LevelupDialog)
        .need("rateUs", rateUs)
        .need("EpisodeLevel1", EpisodeLevel1)
        .need("EpisodeLevel2", EpisodeLevel2)
        .need("EpisodeLevel3", EpisodeLevel3)
        .need("MenuMusic", MenuMusic)
        .need("SettingUp", SettingUp)
        .need("SettingDown", SettingDown)
        .need("SettingBG", SettingBG)
        .need("SoundON", SoundON)
        .need("SoundOff", SoundOff)
        .need("MusicON", MusicON)
        .need("MusicOFF", MusicOFF)
        .need("Setting", Setting)
        .need("UnlockLevelWatchVideoButton", UnlockLevelWatchVideoButton)
        .need("mainBackground", mainBackground)
        .need("VehicleSelection", VehicleSelection)
        .need("mmStuff", mmStuff)
        .need("menuCanvas", menuCanvas)
        .need("carSelectionCanvas", carSelectionCanvas)
        .need("CoinsText", CoinsText)
        .need("StoreCash", StoreCash)
        .need("cashAnimation", cashAnimation)
        .need("ModsSelectionScreen", ModsSelectionScreen)
        .need("CharSelectionScreen", CharSelectionScreen)
        .need("WelcomeBonus", WelcomeBonus)
        .need("storeToast", storeToast)
        .need("ContinueLine", ContinueLine)
        .need("Episode1", Episode1)
        .need("Episode2", Episode2)
        .need("Episode3", Episode3)
        .need("AllLevels", AllLevels)
        .need("Coins", Coins)
        .need("CarSelection", CarSelection)
        .need("CharSelection", CharSelection)
        .need("CharSelectionCanvas", CharSelectionCanvas)
        .need("mainMenuCamera", mainMenuCamera)
        .need("dailyBonusUIObject", dailyBonusUIObject)
        .need("CornerSoundText", CornerSoundText)
        .need("CornerMusicText", CornerMusicText)
        .needAll("levelGrids", levelGrids)
        .needAll("levelLocks", levelLocks)
        .needAll("episodeCards", episodeCards);
}

} // namespace game
