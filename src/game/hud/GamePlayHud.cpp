#include "game/hud/GamePlayHud.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/LetterTyping.hpp"
#include "game/hud/RadarSystem.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/InterstitialTurn.hpp"
#include "game/services/QxAnalytics.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/shell/LevelStartMark.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/ChaseCamera.hpp"

#include <algorithm>

namespace game {

namespace {
constexpr float kPausedTimeScale = 0.0001f;

using engine::show;

} // namespace

// ---- Opening -------------------------------------------------------------------------------------------

int GamePlayHud::selectedLevel() const { return session->level(); }

bool GamePlayHud::levelEnded() const { return session->ended(); }

void GamePlayHud::awake() {
    if (!session) session = LevelSession::of(scene());
    if (!session) {
        engine::logError("GamePlayHud: the scene has no level session; it shows an empty one");
        session = scene().createObject("LevelSession")->addComponent<LevelSession>();
    }
    session->rewardedVideoDone = [this] { RewardedAdCompleted(); };
    // A level keeps its full frame rate when nobody touches anything: the world goes on moving.
    engine::Screen::setRestFrameLimit(0);
    engine::Time::setTimeScale(1.0f);
    const std::string level = std::to_string(session->level());
    if (session->arena()) logEvent("User_Arena_LevelStarted_" + level);
    if (session->stunt()) logEvent("User_Stunt_LevelStarted_" + level);
    if (session->arena()) showArenaObjective();
    if (session->stunt()) CloseObjectiveDialog();
    hideBigBanner();
    topBanner();
}

void GamePlayHud::showArenaObjective() {
    if (opening.objective.empty()) {
        hideBigBanner();
        topBanner();
        return;
    }
    if (Objective) Objective->text = opening.objective;
    if (opening.cutScene) {
        startRoutine(OpeningCutScene());
        return;
    }
    show(Objectivedialog, true);
    hideBigBanner();
    topBanner();
}

engine::Routine GamePlayHud::OpeningCutScene() {
    show(Cutscene, true);
    // The driving controls make way for the film.
    show(gamePlayUI, false);
    cutSceneSkipped_ = false;
    for (float waited = 0.0f; waited < kCutSceneSeconds && !cutSceneSkipped_;) {
        co_await engine::nextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    if (levelStart.playOutCutScene) levelStart.playOutCutScene();
    show(Cutscene, false);
    show(gamePlayUI, true);
    show(Objectivedialog, true);
    if (cutSceneSkipped_ && Objectivedialog)
        if (auto* story = Objectivedialog->getComponentInChildren<LetterTyping>()) story->skipIt();
    hideTopBanner();
    bigBanner();
}

// Only raises a flag, which the cut scene routine sees on its next frame. That way a skipped film
// and one that ran out go through the same closing steps. A press while the film is not showing is
// ignored.
void GamePlayHud::SkipCutScene() {
    if (engine::alive(Cutscene) && Cutscene->activeInHierarchy()) cutSceneSkipped_ = true;
}

void GamePlayHud::start() {
    LevelStartMark::set();
    SoundManager = engine::findWithTag("Sound");
    Player = engine::findWithTag("Player");
    playMusic(!Constant::GetMusicStatus());
    if (scorePanels) {
        show(HighestScore, true);
        show(CurrentScore, true);
        if (CUrrentScore) CUrrentScore->text.assign(1, '0');
    }
    if (session->arena()) {
        enableInitialEnemies();
    } else if (engine::alive(Player)) {
        if (auto* radar = Player->getComponent<RadarSystem>()) radar->setEnabled(false);
    }
    setRadarEnabled(false);
    // A level with no objective dialog and no cut scene has no opening to wait for: play starts now.
    if (session->arena() && opening.objective.empty()) beginArenaPlay();
}

// Reached from the closing of the objective dialog, or straight from start() when the level has no
// opening. Setting isCloseObjective also lets update() react to the back key.
void GamePlayHud::beginArenaPlay() {
    isCloseObjective = true;
    enableInitialEnemies();
    setRadarEnabled(true);
    giveControl();
}

// Sources that are missing or already destroyed are passed over, so a scene need not have all
// five.
void GamePlayHud::playMusic(bool on) {
    for (auto* o : {GameplayMusic, Crod1Sound, Crod2Sound, Crod3Sound, Crod4Sound}) {
        if (!engine::alive(o)) continue;
        if (auto* source = o->getComponent<engine::AudioSource>()) {
            if (on)
                source->play();
            else
                source->stop();
        }
    }
}

void GamePlayHud::CloseObjectiveDialog() {
    hideBigBanner();
    topBanner();
    isCloseObjective = true;
    sound(sounds::StopEffects);
    sound(sounds::ButtonClick);
    engine::Time::setTimeScale(1.0f);
    show(Objectivedialog, false);
    if (session->stunt()) startRoutine(Countdown());
    if (session->arena()) beginArenaPlay();
}

// Takes 4.5 real seconds: half a second, then one for each of the four calls. A missing audio
// source still uses up its second, so the length stays the same. The controls are hidden until the
// end.
engine::Routine GamePlayHud::Countdown() {
    show(gamePlayUI, false);
    show(readySetGo, true);
    co_await engine::realSeconds(0.5);
    for (engine::AudioSource* call : {three, two, one, go}) {
        if (call) call->play();
        co_await engine::realSeconds(1.0);
    }
    show(gamePlayUI, true);
    show(readySetGo, false);
    giveControl();
}

// The fill is a fraction, so a health of 1.2 shows as a full bar and a negative one as empty.
void GamePlayHud::UpdateHeealth(float health) {
    if (!engine::alive(HealthBar)) return;
    if (auto* image = HealthBar->getComponent<engine::Image>()) image->setFillAmount(std::clamp(health, 0.0f, 1.0f));
}

// ---- Play ----------------------------------------------------------------------------------------------

void GamePlayHud::update() {
    // A player whose gamepad went away cannot drive: the level waits for them.
    if (int seat = engine::Input::seatWhosePadLeft(); seat != engine::kNoSeat)
        pauseForBackground("gamepad of player " + std::to_string(seat) + " unplugged", gamepadUnpluggedText(seat, engine::Input::players()));
    // A stunt course starts over from anywhere in it, dialogs and countdown included.
    if (session->stunt() && engine::Input::getKeyDown(engine::Key::Restart)) {
        OnRestartPressed();
        return;
    }
    if (!engine::Input::backKeyDown() || !isCloseObjective) return;
    if (isClosePauseDialog) {
        isClosePauseDialog = false;
        // Closing an open pause dialog takes the resume button's way back (banners, radar, sounds).
        if (engine::alive(PauseDialog) && PauseDialog->activeSelf()) {
            resumePlay();
        } else {
            engine::Time::setTimeScale(1.0f);
            show(PauseDialog, false);
        }
    } else {
        isClosePauseDialog = true;
    }
}

void GamePlayHud::OnPausePressed() {
    logEvent("Pause_GamPlay");
    showPauseReason({});
    setRadarEnabled(false);
    // A match for two shows no advert until it is over.
    if (!matchForTwo()) interstitial();
    buttonClick();
    if (session->arena()) logEvent("User_Arena_LevelPause_" + std::to_string(session->level()));
    if (session->stunt()) logEvent("User_Stunt_LevelPause_" + std::to_string(session->level()));
    engine::Time::setTimeScale(kPausedTimeScale);
    show(PauseDialog, true);
    pauseBanner();
}

// A level in play pauses when the window goes to the background (another window focused, minimised),
// so the player never comes back to a wreck. It is the pause dialog without what a press of pause
// adds (the click, the advert turn, the pause events): nobody pressed anything. Coming back leaves
// the level paused for the player to resume.
void GamePlayHud::pauseForBackground(const std::string& why, const std::string& reason) {
    auto open = [](engine::GameObject* o) { return engine::alive(o) && o->activeSelf(); };
    if (!isCloseObjective || session->ended() || open(PauseDialog) || open(reviveDialogue) || engine::Time::timeScale() != 1.0f) return;
    engine::log("level paused: " + why);
    showPauseReason(reason);
    setRadarEnabled(false);
    engine::Time::setTimeScale(kPausedTimeScale);
    show(PauseDialog, true);
    pauseBanner();
}

// The big banner beside the pause dialog, in place of the top one; a match for two keeps its one top
// banner, which no player's HUD lies under, and has no other.
void GamePlayHud::pauseBanner() {
    if (matchForTwo()) return;
    hideTopBanner();
    bigBanner();
}

bool GamePlayHud::matchForTwo() { return engine::Input::players() > 1; }

void GamePlayHud::onApplicationFocus(bool focused) {
    if (!focused) pauseForBackground("the window lost the focus");
}

void GamePlayHud::onApplicationPause(bool paused) {
    if (paused) pauseForBackground("the window was minimised or hidden");
}

void GamePlayHud::OnResumePressed() {
    logEvent("Resume_GamPlay");
    resumePlay();
}

std::string GamePlayHud::gamepadUnpluggedText(int seat, int players) {
    return players > 1 ? "Player " + std::to_string(seat) + "'s gamepad was unplugged" : std::string("The gamepad was unplugged");
}

void GamePlayHud::showPauseReason(const std::string& reason) {
    if (!engine::alive(PauseReason)) return;
    PauseReason->text = reason;
    show(&PauseReason->gameObject(), !reason.empty());
}

void GamePlayHud::resumePlay() {
    showPauseReason({});
    if (session->arena()) setRadarEnabled(true);
    buttonClick();
    engine::Time::setTimeScale(1.0f);
    hideBigBanner();
    topBanner();
    show(PauseDialog, false);
}

void GamePlayHud::OnBackCameraPressed() {
    // Without a live player the flag and the buttons stay as they are, so they do not flip when no
    // camera was switched.
    if (!engine::alive(Player)) return;
    if (auto* health = Player->getComponent<HealthScript>()) health->OnBackCamera();
    if (isBackMirror) {
        show(BackMirrorButton, true);
        show(BackMirrorButtonTransparent, false);
        isBackMirror = false;
    } else {
        show(BackMirrorButton, false);
        show(BackMirrorButtonTransparent, true);
        isBackMirror = true;
    }
}

void GamePlayHud::OnRestartPressed() {
    hideBigBanner();
    topBanner();
    if (session->arena()) logEvent("User_Arena_LevelRestart_" + std::to_string(session->level()));
    if (session->stunt()) logEvent("User_Stunt_LevelRestart_" + std::to_string(session->level()));
    buttonClick();
    engine::Time::setTimeScale(1.0f);
    show(PauseDialog, false);
    session->restart();
}

// The rating offer waits until the player has dealt with the level-complete dialog, rather than
// covering it.
void GamePlayHud::offerRatingAfterLevelComplete() {
    if (!engine::alive(LevelComplete) || !LevelComplete->activeSelf()) return;
    if (auto* facade = CSUtility::Instance()) facade->ShowRateUsDialog(session->level());
}

void GamePlayHud::OnHomePressed() {
    offerRatingAfterLevelComplete();
    logEvent("Back_To_MainMenu");
    buttonClick();
    hideBigBanner();
    topBanner();
    engine::Time::setTimeScale(1.0f);
    show(PauseDialog, false);
    session->home();
}

void GamePlayHud::OnNextPressed() {
    offerRatingAfterLevelComplete();
    logEvent("Next_Lvl" + std::to_string(session->level()) + "1");
    buttonClick();
    hideBigBanner();
    topBanner();
    hideBigBanner();
    topBanner();
    session->next();
}

// Puts the banners back to their state during play, whichever dialog was open when the HUD went
// away.
void GamePlayHud::onDisable() {
    hideBigBanner();
    topBanner();
}

void GamePlayHud::onDestroy() {
    engine::Screen::setRestFrameLimit(DesktopSettings::kRestFps);
}

void GamePlayHud::setRadarEnabled(bool on) {
    RadarSystem::enableAll(scene(), on);
}

// In an arena level with an opening this hook is called twice, by start() and again by
// beginArenaPlay(), so whatever is set as releaseFirstWave must cope with a second call.
void GamePlayHud::enableInitialEnemies() {
    if (levelStart.releaseFirstWave) levelStart.releaseFirstWave();
}

void GamePlayHud::giveControl() {
    if (levelStart.giveControl) levelStart.giveControl();
}

// ---- Level end -----------------------------------------------------------------------------------------

engine::Component& GamePlayHud::sequences() {
    // The garage intro hides the HUD's object, which would stop its routines: the level-end sequences
    // run on an object of their own.
    if (!engine::alive(sequences_)) sequences_ = scene().createObject("HudSequences")->addComponent<engine::Component>();
    return *sequences_;
}

void GamePlayHud::ShowLevelCompleteDialog() { sequences().startRoutine(ShowLevelComplete()); }

engine::Routine GamePlayHud::ShowLevelComplete() {
    if (!session->end()) co_return;
    const int total = session->saveWin(saveRun);
    // A revive offer still open is moot once the level is won.
    show(reviveDialogue, false);
    if (engine::alive(handBrake))
        if (auto* button = handBrake->getComponent<engine::Button>()) button->setPressed(true);
    co_await engine::seconds(3.0);
    setRadarEnabled(false);
    const std::string level = std::to_string(session->level());
    if (session->arena()) logEvent("User_Arena_LevelCompleted" + level);
    if (session->stunt()) logEvent("Level_Stunt_LevelCompleted" + level);
    co_await InterstitialTurn::take();
    show(LevelComplete, true);
    if (session->arena()) logEvent("User_Arena_LevelCompleted_" + level);
    if (session->stunt()) logEvent("User_Stunt_LevelCompleted_" + level);
    hideTopBanner();
    bigBanner();
    startPrinting(std::to_string(total));
    sequences().startRoutine(StarAnimation());
}

// Runs beside the typing of the coins. The stars appear about 0.7, 1.4 and 2.1 real seconds after
// the start.
engine::Routine GamePlayHud::StarAnimation() {
    for (auto* star : {star1, star2, star3}) {
        co_await engine::realSeconds(0.7);
        show(star, true);
        starSound();
    }
}

// A video reward can arrive while the level's reward is still being typed. The earlier routine is
// stopped first, since both would add digits to the same text.
void GamePlayHud::startPrinting(const std::string& str) {
    if (typingRoutine_) sequences().stopRoutine(typingRoutine_);
    typingRoutine_ = sequences().startRoutine(PrintNumber(str));
}

// The string is taken by value because the routine outlives the call that started it, and a
// reference to the caller's temporary would dangle.
engine::Routine GamePlayHud::PrintNumber(std::string str) {
    if (totalCash) totalCash->text.clear();
    // Digits keep to their schedule from the start, so frame steps do not add up.
    const double first = double(engine::Time::time()) + 1.0;
    co_await engine::until([first] { return engine::Time::time() >= first; });
    for (size_t i = 0; i < str.size(); ++i) {
        if (totalCash) totalCash->text.push_back(str[i]);
        sound(sounds::Typing);
        // Measured from the first digit, not from the last frame: with first at 10.0, digits are
        // due at 10.0, 10.16 and 10.32, and a late frame does not delay the ones after it.
        const double due = first + 0.16 * double(i + 1);
        co_await engine::until([due] { return engine::Time::time() >= due; });
    }
}

void GamePlayHud::ShowFailedDialog() {
    if (!session->end()) return;
    sequences().startRoutine(FailedSequence());
    setRadarEnabled(false);
    // In the arena the level ends on a wreck: show it from above, lit, behind the dialog.
    if (session->arena())
        if (auto* cam = scene().findObjectOfType<vehicle::ChaseCamera>()) cam->frameWreck();
}

engine::Routine GamePlayHud::FailedSequence() {
    hideTopBanner();
    bigBanner();
    co_await engine::seconds(2.0);
    const std::string level = std::to_string(session->level());
    logEvent("Level_Failed" + level);
    co_await InterstitialTurn::take();
    show(LevelFail, true);
    if (session->arena()) logEvent("User_Arena_LevelFail_" + level);
    if (session->stunt()) logEvent("User_Stunt_LevelFail_" + level);
    sound(sounds::StopEffects);
    sound(sounds::LevelFailed);
}

void GamePlayHud::ReviveChance() {
    if (session->ended()) return;
    if (session->takeReviveOffer()) {
        show(reviveDialogue, true);
        rewardCheck = 2;
        return;
    }
    // No revive to offer: the wreck ends the level instead of leaving it running with no way on.
    ShowFailedDialog();
}

// The video pays the fixed kVideoReward, just as one watched for a revive does. The value 1 only
// keeps the revive branch from running.
void GamePlayHud::DoubleCoins() {
    rewardCheck = 1;
    requestRewardedVideo();
}

void GamePlayHud::WatchVideoPresesed() {
    reviveVideoRequested_ = rewardCheck == 2 && engine::alive(reviveDialogue) && reviveDialogue->activeSelf();
    requestRewardedVideo();
}

void GamePlayHud::RewardedAdCompleted() {
    startPrinting(std::to_string(session->payVideoReward()));
    bool reviveOpen = engine::alive(reviveDialogue) && reviveDialogue->activeSelf();
    if (rewardCheck == 2 && reviveOpen && !session->ended()) {
        rewardCheck = 0;
        reviveVideoRequested_ = false;
        show(reviveDialogue, false);
        if (engine::alive(Player))
            if (auto* health = Player->getComponent<HealthScript>()) health->reSpawnPlayerCar();
    }
}

void GamePlayHud::RateUs() {
    logEvent("RateUs_GamPlay_Yes");
    buttonClick();
    show(rateUs, false);
    Constant::SetRateUsStatus(true);
    engine::Application::openURL(Constant::StorePageURL());
}

void GamePlayHud::RateUsLater() {
    logEvent("RateUs_GamPlay_No");
    buttonClick();
    show(rateUs, false);
    Constant::SetRateUsStatus(true);
}

void GamePlayHud::CloseLevelUpDialog() {
    sound(sounds::ButtonClick);
    show(LevelupDialog, false);
}

// ---- Services ------------------------------------------------------------------------------------------
// Each service is optional: without it in the scene its step is skipped.

void GamePlayHud::requestRewardedVideo() {
    // The facade outlives the scene: the completion goes to the level of the moment, if any.
    auto completed = [] {
        if (auto* level = LevelSession::active(); level && level->rewardedVideoDone) level->rewardedVideoDone();
    };
    if (auto* facade = CSUtility::Instance()) facade->showRewardedVideoAds(completed, [] {});
}

// A button's click over silence: what the effects and death sources still play stops first.
void GamePlayHud::buttonClick() {
    sound(sounds::StopEffects);
    sound(sounds::StopDeath);
    sound(sounds::ButtonClick);
}

void GamePlayHud::sound(int id) {
    if (!engine::alive(SoundManager)) return;
    // The class needs its namespace here, because the member SoundManager, which is the scene
    // object, hides the name.
    if (auto* manager = SoundManager->getComponent<game::SoundManager>()) manager->PlaySound(id);
}

void GamePlayHud::starSound() {
    if (!engine::alive(SoundManager)) return;
    if (auto* manager = SoundManager->getComponent<game::SoundManager>()) manager->StarSound();
}

void GamePlayHud::logEvent(const std::string& name) {
    if (auto* analytics = QxAnalytics::Instance) analytics->LogEvent(name);
}

void GamePlayHud::topBanner() {
    if (auto* facade = CSUtility::Instance()) facade->ShowBanner(BannerSize::Banner, BannerPosition::Top, false);
}

void GamePlayHud::hideTopBanner() {
    if (auto* facade = CSUtility::Instance()) facade->hideBanner();
}

void GamePlayHud::bigBanner() {
    if (auto* facade = CSUtility::Instance()) facade->showBigBanner(BannerPosition::BottomRight);
}

void GamePlayHud::hideBigBanner() {
    if (auto* facade = CSUtility::Instance()) facade->hideBigBanner();
}

// Returns false without a facade too, so AdvertTurn() does not wait for an advert nobody was asked
// to show.
bool GamePlayHud::interstitial() {
    auto* facade = CSUtility::Instance();
    return facade && facade->ShowInterestitial();
}

void GamePlayHud::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("session", session)
        .need("HighestScore", HighestScore)
        .need("CurrentScore", CurrentScore)
        .need("CUrrentScore", CUrrentScore)
        .need("BackMirrorButton", BackMirrorButton)
        .need("BackMirrorButtonTransparent", BackMirrorButtonTransparent)
        .need("HealthBar", HealthBar)
        .need("PauseDialog", PauseDialog)
        .need("PauseReason", PauseReason)
        .need("LevelComplete", LevelComplete)
        .need("LevelFail", LevelFail)
        .need("rateUs", rateUs)
        .need("totalCash", totalCash)
        .need("Objectivedialog", Objectivedialog)
        .need("Objective", Objective)
        .need("LevelupDialog", LevelupDialog)
        .need("GameplayMusic", GameplayMusic)
        .need("Crod1Sound", Crod1Sound)
        .need("Crod2Sound", Crod2Sound)
        .need("Crod3Sound", Crod3Sound)
        .need("Crod4Sound", Crod4Sound)
        .need("reviveDialogue", reviveDialogue)
        .need("handBrake", handBrake)
        .need("readySetGo", readySetGo)
        .need("gamePlayUI", gamePlayUI)
        .need("three", three)
        .need("two", two)
        .need("one", one)
        .need("go", go);
}

} // namespace game
