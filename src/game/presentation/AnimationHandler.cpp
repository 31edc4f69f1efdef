#include "game/presentation/AnimationHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Animator.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/CoinWallet.hpp"

#include <algorithm>
#include <string>

namespace game {

void AnimationHandler::awake() {
    animationHandler = this;
    for (auto* rt : {MenuFooter, MenuHeader, PlayBtn, MoregamesBtn, SettingsBtn, RateusBtn, DailybonusBtn,
                     ArenaLevelHeader, ArenaLevelFooter, LevelContent, BackBtn, CarSelectionHeader, CarSelectionFooter,
                     BackCarBtn, GoBtn, StatsCarSelection, CharSelectionHeader, CharSelectionFooter, BackCharBtn,
                     GoBtnChar, StatsCharSelection, ModHeader, ModFooter, ModBackBtn, ArenaModCard, StuntModCard,
                     WhirlPoolCard, Coins, StuntLevelHeader, StuntLevelFooter, StuntLevelContent, StuntBackBtn})
        if (rt) startPose_[rt] = {rt->anchoredPosition, rt->scale};
}

void AnimationHandler::start() { soundManager = engine::findWithTag("Sound"); }

void AnimationHandler::onDestroy() {
    // Leaving the menu frees the panels; nobody may reach them through the old handler.
    if (animationHandler == this) animationHandler = nullptr;
}

void AnimationHandler::MenuAnimation() { startRoutine(StartMenuAnimation()); }
void AnimationHandler::LevelArenaAnimation() { startRoutine(LevelArenaAnimationStart()); }
void AnimationHandler::LevelStuntAnimation() { startRoutine(LevelStuntAnimationStart()); }
void AnimationHandler::CarSelectionAnimation() { startRoutine(CarSelectionAnimationStart()); }
void AnimationHandler::CharSelectionAnimation() { startRoutine(CharSelectionAnimationStart()); }
void AnimationHandler::ModsSelectionAnimation() { startRoutine(ModsSelectionAnimationStart()); }
void AnimationHandler::CoinsAnimation(int) { startRoutine(CoinsAnimationStart()); }

void AnimationHandler::restoreStartPose(const std::vector<Step>& steps) {
    for (const auto& s : steps) {
        if (!s.target) continue;
        auto it = startPose_.find(s.target);
        if (it == startPose_.end()) continue;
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
    return engine::realSeconds(std::max(0.0, due - double(engine::Time::unscaledTime()) - kEarly));
}
} // namespace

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
        if (s.wait > 0.0f) {
            due += s.wait;
            co_await waitTill(due);
        }
    }
}

namespace {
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
                                 {K::Grow, PlayBtn, 0, 0.25f, 0.5f},
                                 {K::Animator, nullptr, 0, 0, 0, objectOf(PlayBtn)},
                             });
}

engine::Routine AnimationHandler::LevelArenaAnimationStart() {
    using K = StepKind;
    return runSteps(0.5f, {
                                {K::SlideY, ArenaLevelHeader, -50, 0.25f, 0.25f},
                                {K::SlideY, ArenaLevelFooter, 115, 0.25f, 0.25f},
                                {K::Grow, BackBtn, 0, 0.25f, 0.25f},
                                {K::SlideX, LevelContent, 0, 2.0f, 0},
                            });
}

engine::Routine AnimationHandler::LevelStuntAnimationStart() {
    using K = StepKind;
    return runSteps(0.5f, {
                                {K::SlideY, StuntLevelHeader, -50, 0.25f, 0.25f},
                                {K::SlideY, StuntLevelFooter, 115, 0.25f, 0.25f},
                                {K::Grow, StuntBackBtn, 0, 0.25f, 0.25f},
                                {K::SlideX, StuntLevelContent, 0, 2.0f, 0},
                            });
}

engine::Routine AnimationHandler::CarSelectionAnimationStart() {
    using K = StepKind;
    return runSteps(0.25f, {
                                 {K::SlideY, CarSelectionHeader, 0, 0.5f, 0.5f},
                                 {K::SlideY, CarSelectionFooter, 225, 0.5f, 0.5f},
                                 {K::Grow, BackCarBtn, 0, 0.25f, 0.25f},
                                 {K::Grow, GoBtn, 0, 0.25f, 0.25f},
                                 {K::Grow, StatsCarSelection, 0, 0.25f, 0},
                             });
}

engine::Routine AnimationHandler::CharSelectionAnimationStart() {
    using K = StepKind;
    return runSteps(0.25f, {
                                 {K::SlideY, CharSelectionHeader, 0, 0.5f, 0.5f},
                                 {K::SlideY, CharSelectionFooter, 225, 0.5f, 0.5f},
                                 {K::Grow, BackCharBtn, 0, 0.25f, 0.25f},
                                 {K::Grow, GoBtnChar, 0, 0.25f, 0.1f},
                                 {K::Grow, StatsCharSelection, 0, 0.25f, 0},
                             });
}

engine::Routine AnimationHandler::ModsSelectionAnimationStart() {
    using K = StepKind;
    return runSteps(0.25f, {
                                 {K::SlideY, ModHeader, -50, 0.5f, 0.25f},
                                 {K::SlideY, ModFooter, 50, 0.5f, 0.5f},
                                 {K::Grow, ModBackBtn, 0, 0.25f, 0.25f},
                                 {K::SlideX, ArenaModCard, -600, 0.25f, 0.25f},
                                 {K::SlideX, WhirlPoolCard, 600, 0.25f, 0.25f},
                                 {K::SlideY, StuntModCard, 0, 0.25f, 0},
                             });
}

engine::Routine AnimationHandler::CoinsAnimationStart() {
    engine::log("Coins Animation");
    double due = double(engine::Time::unscaledTime());
    for (size_t x = 0; x < coinsSwitch.size(); ++x) {
        if (engine::alive(coinsText)) coinsText->text = std::to_string(coinsSwitch[x]);
        due += 0.08;
        co_await waitTill(due);
        if (engine::alive(soundManager))
            if (auto* sm = soundManager->getComponent<SoundManager>()) sm->PlaySound(3);
        engine::log("Coins Animation 1");
    }
    engine::log("Coins Animation 2");
    due += 0.1;
    co_await waitTill(due);
    if (engine::alive(coinsText))
        coinsText->text = std::to_string(CoinWallet::balance());
}

} // namespace game
