#include "game/scenes/GamePlayHudLayout.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/render/Animation.hpp"
#include "game/hud/HealthBarTint.hpp"
#include "game/hud/LetterTyping.hpp"
#include "game/hud/LevelCompleteAnim.hpp"
#include "game/hud/OnScreenControls.hpp"
#include "game/hud/ReverseTime.hpp"
#include "game/hud/StoryCaption.hpp"
#include "game/hud/WaveCounter.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/menu/DesktopSettings.hpp"
#include "game/menu/VideoOfferButton.hpp"
#include "game/presentation/CountdownCalls.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/services/AdvertSlot.hpp"
#include "game/services/TopBannerSafeArea.hpp"
#include "game/shell/LevelLoader.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/vehicles/RepairVehcile.hpp"
#include "vehicle/Dashboard.hpp"
#include "vehicle/DrivingButtons.hpp"

#include <algorithm>
#include <optional>

namespace game {

namespace {
using ui::ButtonStyle;
using ui::Place;
namespace palette = ui::palette;

// A full-size layer for widgets anchored to its top, so moving the layer's upper edge moves the
// whole top row.
engine::GameObject* belowTopBanner(engine::GameObject* parent) {
    auto* area = ui::node(parent, "TopSafeArea", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    area->getComponent<engine::RectTransform>()->stretch();
    area->addComponent<TopBannerSafeArea>();
    return area;
}

engine::GameObject* hidden(engine::GameObject* o) {
    o->setActive(false);
    return o;
}

// Escape (gamepad B) answers the dialog with this button; the HUD's own back-key toggle does not hear
// that press.
engine::Button* answersBack(engine::Button* b) {
    b->shortcuts.push_back(engine::Key::Back);
    b->keepsShortcutKeys = true;
    return b;
}

// A dialog: a dimmed full-screen root (blocking clicks behind it) with a slate panel and a title.
engine::GameObject* dialog(engine::GameObject* canvas, const std::string& name, const std::string& title, glm::vec2 size,
                           engine::GameObject** panelOut = nullptr) {
    // The root starts hidden, and the panel goes out through panelOut because the content belongs
    // on it rather than on the dimmed root. buildGamePlayHud reuses one pointer for several
    // dialogs, so a dialog's content has to be added before the next call.
    auto* root = hidden(ui::screen(canvas, name, true));
    auto* panel = ui::panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, size});
    ui::label(panel, "Title", {{0.5f, 1.0f}, {0, -24}, {size.x - 40, 64}}, title, 44, true);
    if (panelOut) *panelOut = panel;
    return root;
}

engine::AudioSource* source(engine::GameObject* parent, const std::string& name, engine::AudioClipPtr clip, bool loop,
                            float volume, float pitch = 1.0f) {
    // A sound gets an object of its own, so it can be switched off without touching the others.
    // Nothing is played from here.
    auto* o = parent->scene().createObject(name, parent);
    auto* s = o->addComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->volume = volume;
    s->pitch = pitch;
    return s;
}

// "3", "2", "1", "GO!" one after the other in real time, matching the calls of the countdown.
void countdownDisplay(engine::GameObject* readySetGo) {
    auto* anim = readySetGo->addComponent<engine::Animation>();
    anim->playAutomatically = true;
    anim->unscaledTime = true;
    engine::AnimationClip clip("ReadySetGo");
    const char* names[] = {"Three", "Two", "One", "Go"};
    const char* captions[] = {"3", "2", "1", "GO!"};
    for (int i = 0; i < 4; ++i) {
        auto* t = ui::label(readySetGo, names[i], {{0.5f, 0.5f}, {0, 0}, {600, 260}}, captions[i], i == 3 ? 180 : 220, true);
        t->color = i == 3 ? palette::good : palette::gold;
        // A caption is on for one second from 0.5 + i: 3 from 0.5 to 1.5, 2 until 2.5, 1 until 3.5
        // and GO! until 4.5, which is the clip's length.
        float on = 0.5f + float(i);
        // Two keys 0.001 apart make a change a step instead of a slow blend. The key at 0 hides
        // the label from the start, since it is not created hidden. The track finds the label by
        // its object name.
        clip.track(names[i], engine::AnimProperty::Active,
                   {{0.0f, glm::vec3(0)}, {on - 0.001f, glm::vec3(0)}, {on, glm::vec3(1)}, {on + 0.999f, glm::vec3(1)},
                    {on + 1.0f, glm::vec3(0)}});
    }
    clip.setLength(4.5f);
    anim->addClip(std::move(clip));
}

// A dim star slot with the lit star over it, hidden until the star animation shows it.
engine::GameObject* star(engine::GameObject* parent, const std::string& name, float x, float y, float size) {
    // The slot is created first so that the lit star, at the same place and size, lies on top of
    // it. Only the star is returned, so the slot stays visible when the star is hidden.
    ui::image(parent, name + "Slot", {{0.5f, 1.0f}, {x, y}, {size, size}}, palette::muted.withAlpha(0.5f), "star");
    return hidden(&ui::image(parent, name, {{0.5f, 1.0f}, {x, y}, {size, size}}, palette::gold, "star")->gameObject());
}
} // namespace

LevelSession& beginLevelSession(engine::Scene& scene, const LevelRequest& request) {
    auto* session = scene.createObject("LevelSession")->addComponent<LevelSession>();
    session->begin(request);
    return *session;
}

GamePlayHudParts buildGamePlayHud(engine::Scene& scene, LevelSession& session, const GamePlayHudOptions& options) {
    auto* canvas = ui::canvas(scene, "HUD", 10);
    canvas->tag = "Menu";
    auto* hud = canvas->addComponent<GamePlayHud>();
    hud->session = &session;
    hud->opening = options.opening;
    hud->scorePanels = options.scorePanels;
    // Whatever the scene, the end of the opening hands every truck in it its controls.
    hud->levelStart.giveControl = [&scene] { LevelTrucks::giveControl(scene); };

    // Play interface: health top left, title top centre, pause top right (the radar sits under it),
    // repair and rear view above the steering, the driving buttons and speed read-out along the bottom.
    auto* play = ui::node(canvas, "gamePlayUI", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    play->getComponent<engine::RectTransform>()->stretch();
    hud->gamePlayUI = play;
    // The top row sits under the top banner while one shows.
    auto* playTop = belowTopBanner(play);
    auto* top = belowTopBanner(canvas);
    ui::image(playTop, "HealthIcon", {{0.0f, 1.0f}, {24, -26}, {34, 34}}, palette::danger, "circle");
    auto* fill = ui::bar(playTop, "HealthBar", {{0.0f, 1.0f}, {66, -30}, {300, 26}}, palette::good);
    hud->HealthBar = &fill->gameObject();
    fill->gameObject().addComponent<HealthBarTint>();
    ui::label(top, "LevelTitle", {{0.5f, 1.0f}, {0, -14}, {400, 44}}, options.levelTitle, 30, true);
    // Under the title, the wave under way and what is left of it (arena levels only).
    auto* waveRow = ui::node(top, "WaveRow", {{0.5f, 1.0f}, {0, -62}, {340, 40}});
    auto* waves = waveRow->addComponent<WaveCounter>();
    waves->pill = ui::panel(waveRow, "WaveCounter", {{0.5f, 0.5f}, {0, 0}, {340, 40}});
    waves->waveText = ui::label(waves->pill, "WaveText", {{0.0f, 0.5f}, {18, 0}, {170, 40}}, "", 24, true,
                                engine::TextAlign::MiddleLeft);
    waves->leftText = ui::label(waves->pill, "LeftText", {{1.0f, 0.5f}, {-18, 0}, {130, 40}}, "", 24, true,
                                engine::TextAlign::MiddleRight);
    waves->leftText->color = palette::gold;
    waves->pill->setActive(false);
    // Pause stays reachable while the controls are away (cut scene, countdown).
    auto* pause = ui::button(top, "OnPausePressed", {{1.0f, 1.0f}, {-20, -16}, {76, 76}}, "", ButtonStyle::Icon,
                             [hud] { hud->OnPausePressed(); });
    pause->shortcuts = {engine::Key::P};
    ui::image(&pause->gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {44, 44}}, palette::text, "pause");
    auto* pedals = vehicle::DrivingButtons::create(play);
    hud->handBrake = &pedals->Handbrake->gameObject();
    auto* dashboard = vehicle::Dashboard::create(play);
    auto* repair = ui::button(play, "ondownRepair", {{0.0f, 0.0f}, {110, 280}, {84, 84}}, "", ButtonStyle::Icon);
    ui::image(&repair->gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {50, 50}}, palette::text, "wrench");
    repair->shortcuts = {engine::Key::R};
    auto* repairer = repair->gameObject().addComponent<RepairVehcile>();
    repairer->repairIcon = repair->gameObject().find("Icon");
    auto* repairing = ui::label(&repair->gameObject(), "Repairing", {{0.5f, 1.0f}, {0, 34}, {200, 36}}, "REPAIRING", 22, true);
    repairing->color = palette::good;
    repairer->repairingMark = hidden(&repairing->gameObject());
    auto* mirror = ui::button(play, "BackMirrorButton", {{0.0f, 0.0f}, {210, 280}, {84, 84}}, "", ButtonStyle::Icon,
                              [hud] { hud->OnBackCameraPressed(); });
    mirror->shortcuts = {engine::Key::C};
    ui::image(&mirror->gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {50, 50}}, palette::text, "mirror");
    hud->BackMirrorButton = &mirror->gameObject();
    auto* mirrorOn = ui::button(play, "BackMirrorButtonTransparent", {{0.0f, 0.0f}, {210, 280}, {84, 84}}, "",
                                ButtonStyle::Secondary, [hud] { hud->OnBackCameraPressed(); });
    mirrorOn->shortcuts = {engine::Key::C};
    ui::image(&mirrorOn->gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {50, 50}}, palette::text.withAlpha(0.6f), "mirror");
    hud->BackMirrorButtonTransparent = hidden(&mirrorOn->gameObject());
    auto* onScreen = play->addComponent<OnScreenControls>();
    onScreen->show = OnScreenControls::Show(DesktopSettings::onScreenControls());
    onScreen->controls = {&pedals->gameObject(), &repair->gameObject(), &mirror->gameObject(), &mirrorOn->gameObject()};

    // Score panels of the night-score level, under the wave row.
    auto* best = ui::panel(top, "HighestScore", {{0.5f, 1.0f}, {-120, -110}, {220, 56}});
    ui::label(best, "Caption", {{0.5f, 0.5f}, {0, 0}, {200, 50}}, "BEST  0", 24, true);
    hud->HighestScore = hidden(best);
    auto* current = ui::panel(top, "CurrentScore", {{0.5f, 1.0f}, {120, -110}, {220, 56}});
    ui::label(current, "Caption", {{0.0f, 0.5f}, {14, 0}, {100, 50}}, "SCORE", 24, true, engine::TextAlign::MiddleLeft);
    hud->CUrrentScore = ui::label(current, "CUrrentScore", {{1.0f, 0.5f}, {-14, 0}, {90, 50}}, "", 26, true,
                                  engine::TextAlign::MiddleRight);
    hud->CurrentScore = hidden(current);

    // The big banner behind the dialogs goes in the right column between the pedals and the pause
    // button, clear of every dialog (the widest is 760 across).
    auto* slot = ui::node(canvas, "AdvertSlot", {{1.0f, 0.0f}, {-8, 330}, {244, 290}});
    slot->addComponent<AdvertSlot>();

    auto* countdown = hidden(ui::node(canvas, "readySetGo", {{0.5f, 0.5f}, {0, 40}, {600, 300}}));
    countdownDisplay(countdown);
    hud->readySetGo = countdown;

    // Objective with the story panel under it; the story's Ok, like the start button, begins the level.
    engine::GameObject* objectivePanel = nullptr;
    hud->Objectivedialog = dialog(canvas, "Objectivedialog", "OBJECTIVE", {760, 420}, &objectivePanel);
    hud->Objective = ui::label(objectivePanel, "Objective", {{0.5f, 1.0f}, {0, -96}, {680, 90}}, "", 30, true);
    auto* storyPanel = ui::node(objectivePanel, "LetterTyping", {{0.5f, 0.5f}, {0, -20}, {680, 90}});
    auto* typing = storyPanel->addComponent<LetterTyping>();
    typing->MyText = ui::label(storyPanel, "MyText", {{0.5f, 0.5f}, {0, 0}, {680, 90}}, "", 24);
    typing->MyText->color = palette::gold;
    typing->GameStoryString = options.story;
    // Levels without an objective dialog show their story line under the wave row instead, short of
    // the radar's column. On an object of its own: hiding the HUD for an intro must not cut its routine.
    auto* caption = scene.createObject("StoryCaption")->addComponent<StoryCaption>();
    caption->story = options.story;
    caption->hud = hud;
    caption->label = ui::label(top, "StoryLine", {{0.5f, 1.0f}, {0, -108}, {820, 50}}, "", 26, true);
    caption->label->color = palette::gold;
    caption->label->gameObject().setActive(false);
    // PLAY sits centred under the text; the story's Ok, shown once the text is typed, takes its place
    // in the same look (both start the level), so the row never has a blank half.
    auto* ok = ui::focusedFirst(ui::button(storyPanel, "Ok", {{0.5f, 0.0f}, {0, -115}, {240, 70}}, "PLAY", ButtonStyle::Primary,
                                       [hud] { hud->CloseObjectiveDialog(); }));
    typing->Ok = hidden(&ok->gameObject());
    ui::focusedFirst(answersBack(ui::button(objectivePanel, "CloseObjectiveDialog", {{0.5f, 0.0f}, {0, 30}, {240, 70}}, "PLAY",
                                        ButtonStyle::Primary, [hud] { hud->CloseObjectiveDialog(); })));

    engine::GameObject* panel = nullptr;
    hud->PauseDialog = dialog(canvas, "PauseDialog", "PAUSED", {560, 470}, &panel);
    // Above the panel, clear of the big banner's column.
    hud->PauseReason = ui::label(hud->PauseDialog, "PauseReason", {{0.5f, 0.5f}, {0, 272}, {760, 44}}, "", 28, true);
    hud->PauseReason->color = palette::gold;
    hidden(&hud->PauseReason->gameObject());
    ui::focusedFirst(ui::button(panel, "OnResumePressed", {{0.5f, 1.0f}, {0, -110}, {360, 72}}, "RESUME", ButtonStyle::Primary,
                            [hud] { hud->OnResumePressed(); }))->shortcuts = {engine::Key::P};
    ui::button(panel, "OnRestartPressed", {{0.5f, 1.0f}, {0, -196}, {360, 72}}, "RESTART", ButtonStyle::Secondary,
               [hud] { hud->OnRestartPressed(); });
    ui::button(panel, "OnHomePressed", {{0.5f, 1.0f}, {0, -282}, {360, 72}}, "HOME", ButtonStyle::Secondary,
               [hud] { hud->OnHomePressed(); });

    hud->rateUs = dialog(canvas, "rateUs", "ENJOYING THE DERBY?", {620, 340}, &panel);
    ui::label(panel, "Question", {{0.5f, 0.5f}, {0, 20}, {560, 60}}, "Rate Brakestorm and tell us how it drives.", 24);
    ui::button(panel, "RateUs", {{0.5f, 0.0f}, {-130, 34}, {230, 70}}, "RATE", ButtonStyle::Primary, [hud] { hud->RateUs(); });
    // RATE leaves for the store page: the focus starts on LATER.
    ui::focusedFirst(answersBack(ui::button(panel, "RateUsLater", {{0.5f, 0.0f}, {130, 34}, {230, 70}}, "LATER", ButtonStyle::Muted,
                                        [hud] { hud->RateUsLater(); })));
    auto* rateScene = hud->rateUs;
    ui::button(hud->PauseDialog->find("Panel"), "ShowRateUs", {{0.5f, 1.0f}, {0, -368}, {360, 72}}, "RATE US",
               ButtonStyle::Muted, [rateScene] { rateScene->setActive(true); });

    hud->LevelComplete = dialog(canvas, "LevelComplete", "LEVEL COMPLETE", {720, 560}, &panel);
    hud->star1 = star(panel, "star1", -130, -96, 96);
    hud->star2 = star(panel, "star2", 0, -80, 120);
    hud->star3 = star(panel, "star3", 130, -96, 96);
    ui::image(panel, "CoinIcon", {{0.5f, 0.5f}, {-120, 0}, {48, 48}}, palette::gold, "coin");
    hud->totalCash = ui::label(panel, "totalCash", {{0.5f, 0.5f}, {40, 0}, {260, 60}}, "", 40, true, engine::TextAlign::MiddleLeft);
    ui::button(panel, "DoubleCoins", {{0.5f, 0.5f}, {0, -78}, {320, 64}}, "+500 VIDEO", ButtonStyle::Secondary,
               [hud] { hud->DoubleCoins(); })
        ->gameObject()
        .addComponent<VideoOfferButton>();
    auto* anim = hud->LevelComplete->addComponent<LevelCompleteAnim>();
    // Each button starts off to the right of its slot and slides in to anchored x 0.
    auto slideButton = [&](const char* name, const char* caption, float x, ButtonStyle style, std::function<void()> fn) {
        auto* slot = ui::node(panel, std::string(name) + "Slot", {{0.5f, 0.0f}, {x, 34}, {200, 70}});
        return ui::button(slot, name, {{0.5f, 0.5f}, {900, 0}, {200, 70}}, caption, style, std::move(fn));
    };
    auto rectOf = [](engine::Button* b) { return b->gameObject().getComponent<engine::RectTransform>(); };
    // NEXT has the focus; Back is HOME (the level's rewards are saved when the dialog shows).
    anim->next = rectOf(ui::focusedFirst(slideButton("next", "NEXT", 230, ButtonStyle::Primary, [hud] { hud->OnNextPressed(); })));
    anim->restart = rectOf(slideButton("restart", "RESTART", 0, ButtonStyle::Secondary, [hud] { hud->OnRestartPressed(); }));
    anim->home = rectOf(answersBack(slideButton("home", "HOME", -230, ButtonStyle::Secondary, [hud] { hud->OnHomePressed(); })));

    hud->LevelFail = dialog(canvas, "LevelFail", "LEVEL FAILED", {600, 360}, &panel);
    ui::label(panel, "Hint", {{0.5f, 0.5f}, {0, 20}, {540, 50}}, "Your truck is scrap. Back in the arena?", 24);
    ui::focusedFirst(ui::button(panel, "OnRestartPressed", {{0.5f, 0.0f}, {-130, 34}, {230, 70}}, "RESTART", ButtonStyle::Primary,
                            [hud] { hud->OnRestartPressed(); }));
    answersBack(ui::button(panel, "OnHomePressed", {{0.5f, 0.0f}, {130, 34}, {230, 70}}, "HOME", ButtonStyle::Secondary,
                           [hud] { hud->OnHomePressed(); }));

    hud->reviveDialogue = dialog(canvas, "reviveDialogue", "REVIVE?", {600, 400}, &panel);
    auto* ring = ui::image(panel, "Ring", {{0.5f, 0.5f}, {0, 20}, {120, 120}}, palette::primary, "ring");
    // The countdown sits on the offer itself: running out hides the whole offer.
    auto* countdownTimer = hud->reviveDialogue->addComponent<ReverseTime>();
    countdownTimer->timerTxt = ui::label(&ring->gameObject(), "timerTxt", {{0.5f, 0.5f}, {0, 0}, {120, 120}}, "5", 56, true);
    connectReviveCountdown(*countdownTimer, *hud);
    // WATCH VIDEO has the focus while a video can be had, else GIVE UP; Back gives up.
    ui::focusedFirst(ui::button(panel, "WatchVideoPresesed", {{0.5f, 0.0f}, {-130, 34}, {240, 70}}, "WATCH VIDEO", ButtonStyle::Primary,
                            [hud] { hud->WatchVideoPresesed(); }))
        ->gameObject()
        .addComponent<VideoOfferButton>();
    auto* revive = hud->reviveDialogue;
    ui::focusedFirst(answersBack(ui::button(panel, "ShowFailedDialog", {{0.5f, 0.0f}, {130, 34}, {240, 70}}, "GIVE UP", ButtonStyle::Muted,
                                        [hud, revive] {
                                            revive->setActive(false);
                                            hud->ShowFailedDialog();
                                        })));

    hud->LevelupDialog = dialog(canvas, "LevelupDialog", "LEVEL UP!", {520, 300}, &panel);
    ui::focusedFirst(answersBack(ui::button(panel, "CloseLevelUpDialog", {{0.5f, 0.0f}, {0, 34}, {240, 70}}, "GREAT", ButtonStyle::Primary,
                                        [hud] { hud->CloseLevelUpDialog(); })));

    // Sound beside the interface, so hiding the HUD during the garage intro does not silence it.
    auto* audio = scene.createObject("GameplayAudio");
    hud->GameplayMusic = &source(audio, "GameplayMusic", SoundBank::clip(options.music), true, 0.45f)->gameObject();
    engine::GameObject** crowd[] = {&hud->Crod1Sound, &hud->Crod2Sound, &hud->Crod3Sound, &hud->Crod4Sound};
    for (int i = 0; i < 4; ++i)
        *crowd[i] = &source(audio, "Crod" + std::to_string(i + 1) + "Sound", SoundBank::clip("Crowd"), true,
                            0.22f - 0.03f * float(i), 0.9f + 0.07f * float(i))->gameObject();
    hud->three = source(audio, "three", CountdownCalls::clip("three"), false, 1.0f);
    hud->two = source(audio, "two", CountdownCalls::clip("two"), false, 1.0f);
    hud->one = source(audio, "one", CountdownCalls::clip("one"), false, 1.0f);
    hud->go = source(audio, "go", CountdownCalls::clip("go"), false, 1.0f);
    return {hud, pedals, dashboard, waves};
}

// The callbacks keep a plain pointer and no ownership, so their holder may outlive the HUD;
// reports that arrive after that are dropped.
HealthScript::Reports healthReportsTo(GamePlayHud& hud) {
    GamePlayHud* to = &hud;
    HealthScript::Reports reports;
    reports.healthRatio = [to](float ratio) {
        if (engine::alive(to)) to->UpdateHeealth(ratio);
    };
    reports.wrecked = [to](bool firstWreck) {
        if (!engine::alive(to)) return;
        // The first wreck leads to the revive chance; a later one goes straight to the fail
        // dialog.
        if (firstWreck)
            to->ReviveChance();
        else
            to->ShowFailedDialog();
    };
    return reports;
}

void connectFirstWave(GamePlayHud& hud, const LevelLoader& loader) {
    const LevelLoader* from = &loader;
    // The level is looked up when the callback runs, not when it is set, so this can be connected
    // before the loader has placed one. If the loader, level or LevelBaseTask is missing, nothing
    // happens. A null level is passed to engine::alive, which has to answer false for it.
    hud.levelStart.releaseFirstWave = [from] {
        engine::GameObject* level = engine::alive(from) ? from->placedLevel() : nullptr;
        if (auto* waves = engine::alive(level) ? level->getComponent<LevelBaseTask>() : nullptr) waves->EnableAllInitailEnemies();
    };
}

void connectWaveCounter(WaveCounter& counter, const LevelSession& session) {
    const LevelSession* from = &session;
    counter.progress = [from]() -> std::optional<WaveCounter::Progress> {
        if (!engine::alive(from)) return std::nullopt;
        const WaveRunner& waves = from->waves();
        if (waves.count() == 0) return std::nullopt;
        return WaveCounter::Progress{std::clamp(waves.index() + 1, 1, waves.count()), waves.count(), waves.left()};
    };
}

void connectReviveCountdown(ReverseTime& countdown, GamePlayHud& hud) {
    GamePlayHud* to = &hud;
    // Without a HUD the answer is false, as if no video had been asked for, and timeUp then does
    // nothing either.
    countdown.reviveVideoRequested = [to] { return engine::alive(to) && to->reviveVideoRequested(); };
    countdown.timeUp = [to] {
        if (engine::alive(to)) to->ShowFailedDialog();
    };
}

} // namespace game
