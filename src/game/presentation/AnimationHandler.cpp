#include "game/presentation/AnimationHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/Animator.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/CoinWallet.hpp"

#include <algorithm>
#include <string>

namespace game {

void AnimationHandler::awake() {
    for (auto* rt : {MenuFooter, MenuHeader, PlayBtn, ContinueBtn, MoregamesBtn, SettingsBtn, RateusBtn, DailybonusBtn,
                     ArenaLevelHeader, ArenaLevelFooter, LevelContent, BackBtn, CarSelectionHeader, CarSelectionFooter,
                     BackCarBtn, GoBtn, StatsCarSelection, CharSelectionHeader, CharSelectionFooter, BackCharBtn,
                     GoBtnChar, StatsCharSelection, ModHeader, ModFooter, ModBackBtn, ArenaModCard, StuntModCard,
                     TwoPlayerModCard, WhirlPoolCard, Coins, StuntLevelHeader, StuntLevelFooter, StuntLevelContent, StuntBackBtn})
        if (rt) startPose_[rt] = {rt->anchoredPosition, rt->scale};
}

void AnimationHandler::start() { soundManager = engine::findWithTag("Sound"); }

void AnimationHandler::MenuAnimation() { startRoutine(StartMenuAnimation()); }
void AnimationHandler::LevelArenaAnimation() { startRoutine(LevelArenaAnimationStart()); }
void AnimationHandler::LevelStuntAnimation() { startRoutine(LevelStuntAnimationStart()); }
void AnimationHandler::CarSelectionAnimation() { startRoutine(CarSelectionAnimationStart()); }
void AnimationHandler::CharSelectionAnimation() { startRoutine(CharSelectionAnimationStart()); }
void AnimationHandler::ModsSelectionAnimation() { startRoutine(ModsSelectionAnimationStart()); }
void AnimationHandler::CoinsAnimation(int) { startRoutine(CoinsAnimationStart()); }

// Resets just the targets named in the given steps, so other panels keep their state. Steps that
// act on an object have a null target and are skipped.
void AnimationHandler::restoreStartPose(const std::vector<Step>& steps) {
    for (const auto& s : steps) {
        if (!s.target) continue;
        auto it = startPose_.find(s.target);
        if (it == startPose_.end()) continue;
        // Running tweens are cancelled before the pose is written; one left from an earlier
        // entrance would go on moving the part away from its start pose.
        engine::Tween::cancelAll(*s.target);
        s.target->anchoredPosition = it->second.position;
        s.target->scale = it->second.scale;
    }
}

namespace {
// Waits keep to a schedule from the routine's start, so frame rounding does not add up over the steps.
// A frame a hair before the due moment (float time) counts as on time.
engine::WaitAwaiter waitTill(double due) {
    constexpr double kEarly = 1e-4;
    // A due time already past gives a wait of zero, so a late routine catches up. For example, if
    // the step due at 0.25 s resumes at 0.26 s, the next one, due at 0.5 s, waits about 0.24 s and
    // not 0.25 s.
    return engine::realSeconds(std::max(0.0, due - double(engine::Time::unscaledTime()) - kEarly));
}
} // namespace

// The steps are taken by value so that they live in the coroutine's own frame; a reference to the
// caller's temporary list would dangle after the first wait.
engine::Routine AnimationHandler::runSteps(float firstWait, std::vector<Step> steps) {
    restoreStartPose(steps);
    double due = double(engine::Time::unscaledTime()) + firstWait;
    co_await waitTill(due);
    for (const auto& s : steps) {
        switch (s.kind) {
        case StepKind::SlideX:
            if (engine::alive(s.target)) engine::Tween::moveX(*s.target, s.value, s.duration);
            break;
        case StepKind::SlideY:
            if (engine::alive(s.target)) engine::Tween::moveY(*s.target, s.value, s.duration);
            break;
        case StepKind::Grow:
            // Growth ends at scale 1 whatever the step's value says; it begins from the scale
            // recorded in awake(), so a part must be laid out smaller than 1 to be seen growing.
            if (engine::alive(s.target)) engine::Tween::scale(*s.target, 1.0f, s.duration);
            break;
        case StepKind::Animator:
            if (engine::alive(s.object))
                if (auto* a = s.object->getComponent<engine::Animator>()) a->setEnabled(true);
            break;
        case StepKind::Show:
            if (engine::alive(s.object)) s.object->setActive(true);
            break;
        }
        // A step without a wait lets the next one begin in the same frame. Adding to due, and not
        // to the current time, is what keeps the schedule free of drift.
        if (s.wait > 0.0f) {
            due += s.wait;
            co_await waitTill(due);
        }
    }
}

namespace {
// Lets a step list be built from an unassigned part: the null passes through and the step does
// nothing when its turn comes.
engine::GameObject* objectOf(engine::RectTransform* rt) { return rt ? &rt->gameObject() : nullptr; }
} // namespace

engine::Routine AnimationHandler::StartMenuAnimation() {
    if (engine::alive(Logo)) Logo->setActive(false);
    using K = StepKind;
    return runSteps(0.25f, {
                                 {K::SlideY, MenuFooter, 50, 0.25f, 0.25f},
                                 {K::SlideY, MenuHeader, -50, 0.25f, 0.25f},
                                 {K::Grow, SettingsBtn, 0, 0.25f, 0.25f},
                                 {K::Grow, RateusBtn, 0, 0.25f, 0.25f},
                                 {K::Grow, MoregamesBtn, 0, 0.25f, 0.25f},
                                 {K::Grow, DailybonusBtn, 0, 0.25f, 0.25f},
                                 {K::SlideX, Coins, -200, 0.25f, 0.25f},
                                 {K::Animator, nullptr, 0, 0, 0.5f, objectOf(DailybonusBtn)},
                                 {K::Show, nullptr, 0, 0, 1.0f, Logo},
                                 {K::Grow, ContinueBtn, 0, 0.25f, 0},
                                 {K::Grow, PlayBtn, 0, 0.25f, 0.5f},
                                 {K::Animator, nullptr, 0, 0, 0, objectOf(PlayBtn)},
                             });
}

// The arena and stunt level panels enter alike, and so do the two garages (the driver garage's
// statistics follow its go control sooner).
engine::Routine AnimationHandler::levelPanelEntrance(engine::RectTransform* header, engine::RectTransform* footer,
                                                     engine::RectTransform* back, engine::RectTransform* content) {
    using K = StepKind;
    // The parts start at 0.5, 0.75, 1 and 1.25 s; the content's long slide then runs until 3.25 s.
    return runSteps(0.5f, {
                              {K::SlideY, header, -50, 0.25f, 0.25f},
                              {K::SlideY, footer, 115, 0.25f, 0.25f},
                              {K::Grow, back, 0, 0.25f, 0.25f},
                              {K::SlideX, content, 0, 2.0f, 0},
                          });
}

engine::Routine AnimationHandler::garageEntrance(engine::RectTransform* header, engine::RectTransform* footer,
                                                 engine::RectTransform* back, engine::RectTransform* go,
                                                 engine::RectTransform* stats, float statsAfter) {
    using K = StepKind;
    // The go control starts at 1.5 s and the statistics statsAfter later: at 1.75 s for 0.25, at
    // 1.6 s for 0.1, where they overlap its 0.25 s growth.
    return runSteps(0.25f, {
                               {K::SlideY, header, 0, 0.5f, 0.5f},
                               {K::SlideY, footer, 225, 0.5f, 0.5f},
                               {K::Grow, back, 0, 0.25f, 0.25f},
                               {K::Grow, go, 0, 0.25f, statsAfter},
                               {K::Grow, stats, 0, 0.25f, 0},
                           });
}

engine::Routine AnimationHandler::LevelArenaAnimationStart() {
    return levelPanelEntrance(ArenaLevelHeader, ArenaLevelFooter, BackBtn, LevelContent);
}

engine::Routine AnimationHandler::LevelStuntAnimationStart() {
    return levelPanelEntrance(StuntLevelHeader, StuntLevelFooter, StuntBackBtn, StuntLevelContent);
}

engine::Routine AnimationHandler::CarSelectionAnimationStart() {
    return garageEntrance(CarSelectionHeader, CarSelectionFooter, BackCarBtn, GoBtn, StatsCarSelection, 0.25f);
}

engine::Routine AnimationHandler::CharSelectionAnimationStart() {
    return garageEntrance(CharSelectionHeader, CharSelectionFooter, BackCharBtn, GoBtnChar, StatsCharSelection, 0.1f);
}

engine::Routine AnimationHandler::ModsSelectionAnimationStart() {
    using K = StepKind;
    return runSteps(0.25f, {
                                 {K::SlideY, ModHeader, -50, 0.5f, 0.25f},
                                 {K::SlideY, ModFooter, 50, 0.5f, 0.5f},
                                 {K::Grow, ModBackBtn, 0, 0.25f, 0.25f},
                                 {K::SlideX, ArenaModCard, -670, 0.25f, 0.25f},
                                 {K::SlideX, WhirlPoolCard, 670, 0.25f, 0.25f},
                                 {K::SlideY, StuntModCard, 0, 0.25f, 0},
                                 {K::SlideY, TwoPlayerModCard, 0, 0.25f, 0},
                             });
}

// Shows each number of coinsSwitch for 0.08 s with a tick after it, then the real balance. Ten
// numbers take 0.8 s, and the balance appears at 0.9 s. An empty list goes straight to the balance
// after 0.1 s.
engine::Routine AnimationHandler::CoinsAnimationStart() {
    engine::log("Coins Animation");
    double due = double(engine::Time::unscaledTime());
    for (size_t x = 0; x < coinsSwitch.size(); ++x) {
        if (engine::alive(coinsText)) coinsText->text = std::to_string(coinsSwitch[x]);
        due += 0.08;
        co_await waitTill(due);
        if (engine::alive(soundManager))
            if (auto* sm = soundManager->getComponent<SoundManager>()) sm->PlaySound(sounds::CoinTick);
        engine::log("Coins Animation 1");
    }
    engine::log("Coins Animation 2");
    due += 0.1;
    co_await waitTill(due);
    // The wallet is read at the end, so the counter settles on the balance of that moment,
    // whatever the listed numbers were.
    if (engine::alive(coinsText))
        coinsText->text = std::to_string(CoinWallet::balance());
}

void AnimationHandler::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("MenuFooter", MenuFooter)
        .need("MenuHeader", MenuHeader)
        .need("PlayBtn", PlayBtn)
        .need("ContinueBtn", ContinueBtn)
        .need("MoregamesBtn", MoregamesBtn)
        .need("SettingsBtn", SettingsBtn)
        .need("RateusBtn", RateusBtn)
        .need("DailybonusBtn", DailybonusBtn)
        .need("Logo", Logo)
        .need("ArenaLevelHeader", ArenaLevelHeader)
        .need("ArenaLevelFooter", ArenaLevelFooter)
        .need("LevelContent", LevelContent)
        .need("BackBtn", BackBtn)
        .need("CarSelectionHeader", CarSelectionHeader)
        .need("CarSelectionFooter", CarSelectionFooter)
        .need("BackCarBtn", BackCarBtn)
        .need("GoBtn", GoBtn)
        .need("StatsCarSelection", StatsCarSelection)
        .need("CharSelectionHeader", CharSelectionHeader)
        .need("CharSelectionFooter", CharSelectionFooter)
        .need("BackCharBtn", BackCharBtn)
        .need("GoBtnChar", GoBtnChar)
        .need("StatsCharSelection", StatsCharSelection)
        .need("ModHeader", ModHeader)
        .need("ModFooter", ModFooter)
        .need("ModBackBtn", ModBackBtn)
        .need("ArenaModCard", ArenaModCard)
        .need("StuntModCard", StuntModCard)
        .need("WhirlPoolCard", WhirlPoolCard)
        .need("coinsText", coinsText)
        .need("Coins", Coins)
        .need("StuntLevelHeader", StuntLevelHeader)
        .need("StuntLevelFooter", StuntLevelFooter)
        .need("StuntLevelContent", StuntLevelContent)
        .need("StuntBackBtn", StuntBackBtn);
}

} // namespace game
