#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/RenderSettings.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
class GameObject;
class Text;
class Wiring;
} // namespace engine

namespace game {

class LevelSession;

// A sky of a gameplay scene: the whole scene look (sky colours, fog, ambient light, sun) under a name.
using SkyMaterial = std::shared_ptr<const engine::RenderSettings>;

// The on-screen interface of the gameplay scenes, a view of the level's session: it shows the opening
// (sky, objective or countdown, cut scene, music), pause and the rear view, and the end the session
// decides (level complete with its rewards, level failed, the revive offer), and leaves through restart,
// home or next, which the session turns into the next request. Its object carries the tag "Menu".
class GamePlayHud : public engine::Component {
public:
    // The level shown; without one wired, the scene's own (a HUD with none plays nothing).
    LevelSession* session = nullptr;

    // Scene references, in the order the scene data sets them.
    engine::GameObject* HighestScore = nullptr;
    engine::GameObject* CurrentScore = nullptr;
    engine::Text* CUrrentScore = nullptr;
    engine::GameObject* BackMirrorButton = nullptr;
    engine::GameObject* BackMirrorButtonTransparent = nullptr;
    engine::GameObject* HealthBar = nullptr;
    engine::GameObject* PauseDialog = nullptr;
    // Over the pause dialog, why the level paused by itself (a gamepad unplugged); hidden otherwise.
    engine::Text* PauseReason = nullptr;
    // What it says when seat `seat`'s gamepad goes while `players` play.
    static std::string gamepadUnpluggedText(int seat, int players);
    engine::GameObject* LevelComplete = nullptr;
    engine::GameObject* LevelFail = nullptr;
    engine::GameObject* rateUs = nullptr;
    engine::Text* totalCash = nullptr;
    engine::GameObject* Objectivedialog = nullptr;
    engine::Text* Objective = nullptr;
    engine::GameObject* LevelupDialog = nullptr;
    engine::GameObject* GameplayMusic = nullptr;
    engine::GameObject* Crod1Sound = nullptr;
    engine::GameObject* Crod2Sound = nullptr;
    engine::GameObject* Crod3Sound = nullptr;
    engine::GameObject* Crod4Sound = nullptr;
    bool isCloseObjective = false;
    engine::GameObject* Cutscene = nullptr;
    engine::GameObject* star1 = nullptr;
    engine::GameObject* star2 = nullptr;
    engine::GameObject* star3 = nullptr;
    engine::GameObject* reviveDialogue = nullptr;
    engine::GameObject* handBrake = nullptr;
    engine::GameObject* readySetGo = nullptr;
    engine::GameObject* gamePlayUI = nullptr;
    engine::AudioSource* three = nullptr;
    engine::AudioSource* two = nullptr;
    engine::AudioSource* one = nullptr;
    engine::AudioSource* go = nullptr;

    // What the opening asks of the level's flow, wired where the scene is built (unwired, nothing moves).
    struct LevelStart {
        // The first wave's opponents come out: when the HUD starts and again when play begins.
        std::function<void()> releaseFirstWave;
        // Play begins: every truck of the scene accepts control.
        std::function<void()> giveControl;
        // The opening cut scene is over, played through or skipped: what it does by its end is done.
        std::function<void()> playOutCutScene;
    };
    LevelStart levelStart;
    // The level is won: what the scene keeps of the run (a stunt course's time, medal and bonus) is saved
    // in the level end's transaction, before its coins are added.
    std::function<void()> saveRun;

    // Level flow.
    void CloseObjectiveDialog();
    // Ends the opening cut scene now: the objective shows with its story text complete.
    void SkipCutScene();
    bool cutSceneSkipped() const { return cutSceneSkipped_; }
    // The player's health ratio (current over full) on the health bar, clamped to 0..1.
    void UpdateHeealth(float health);
    void OnPausePressed();
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void OnResumePressed();
    // Plays the level again; a stunt course starts over at once, without the loading screen.
    void OnRestartPressed();
    void OnHomePressed();
    void OnNextPressed();
    void OnBackCameraPressed();
    void OnBackPressed() {}

    // Level end. ShowLevelComplete is the level-complete routine; ShowLevelCompleteDialog starts it where
    // hiding the HUD (the garage intro does) cannot stop it, and is what the level's components call.
    // A level ends once: after either end sequence has begun, later starts of either are ignored.
    engine::Routine ShowLevelComplete();
    void ShowLevelCompleteDialog();
    void ShowFailedDialog();
    // The player's truck was wrecked: offers the revive once per restart or home, otherwise fails the level.
    void ReviveChance();
    void DoubleCoins();
    void WatchVideoPresesed();
    void RewardedAdCompleted();
    void RewardedVideoComplete() { RewardedAdCompleted(); }
    // Types `str` into totalCash; a new call replaces the typing still running.
    void startPrinting(const std::string& str);
    void RateUs();
    void RateUsLater();
    void CloseLevelUpDialog();

    // What the HUD knows (tests, scripts and the level's components read these).
    int selectedLevel() const;
    bool levelEnded() const;
    bool isBackMirrorOn() const { return isBackMirror; }
    int lastRewardRequest() const { return rewardCheck; }
    // The player asked for the video of the revive offer still open.
    bool reviveVideoRequested() const { return reviveVideoRequested_; }
    engine::GameObject* playerTruck() const { return Player; }

    // How the arena level opens, from its data: the objective dialog's text (empty: play starts at once),
    // after the opening cut scene when it has one.
    struct ArenaOpening {
        std::string objective;
        bool cutScene = false;
    };
    ArenaOpening opening;
    // The level shows the score panels.
    bool scorePanels = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // Seconds of the opening cut scene of arena level 1 (real time).
    static constexpr float kCutSceneSeconds = 18.0f;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine OpeningCutScene();
    bool cutSceneSkipped_ = false;
    engine::Routine Countdown();
    engine::Routine StarAnimation();
    engine::Routine FailedSequence();
    engine::Routine PrintNumber(std::string str);
    void showArenaObjective();
    // The opening is over: the first wave, the radar and every truck's controls come on.
    void beginArenaPlay();
    // Back to live play from the pause dialog: the resume button and the back key share it.
    void resumePlay();
    void setRadarEnabled(bool on);
    void enableInitialEnemies();
    void giveControl();
    void playMusic(bool on);
    void requestRewardedVideo();
    // Where the level-end routines run.
    engine::Component& sequences();

    // Sounds, analytics and the services facade: each skipped when its service is absent.
    void sound(int id);
    void buttonClick();
    void starSound();
    void logEvent(const std::string& name);
    void offerRatingAfterLevelComplete();
    void topBanner();
    void hideTopBanner();
    void bigBanner();
    void hideBigBanner();
    // Asks for an advert turn; true when an advert is on its way to the screen.
    bool interstitial();
    // Pauses a level in play when the window goes to the background or a player's gamepad goes away
    // (`why` is logged; `reason`, when given, shows over the pause dialog).
    void pauseForBackground(const std::string& why, const std::string& reason = {});
    void showPauseReason(const std::string& reason);
    void pauseBanner();
    // Two play in split screen (engine::Input's players): no advert comes until the match is over.
    static bool matchForTwo();

    bool isBackMirror = false;
    engine::GameObject* SoundManager = nullptr;
    engine::GameObject* Player = nullptr;
    bool isClosePauseDialog = false;
    int rewardCheck = 0;
    bool reviveVideoRequested_ = false;
    int typingRoutine_ = 0;
    engine::Component* sequences_ = nullptr;
};

} // namespace game
