#include "game/menu/bonus/DailyBonus.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/menu/bonus/Constants.hpp"
#include "game/menu/bonus/TimeManagement.hpp"
#include "game/presentation/AnimationHandler.hpp"
#include "game/shell/CoinWallet.hpp"

#include <string>

namespace game {

void DailyBonus::start() {
    for (int i = 0; i < Constants::GetDailyBonusNumber() && i < int(dailyBonuses.size()); ++i) showClaimed(i);
    startRoutine(StartTheProcess());
}

void DailyBonus::showClaimed(int index) {
    auto* button = dailyBonuses[size_t(index)].bonusButton;
    if (!engine::alive(button)) return;
    if (auto* rt = button->gameObject().getComponent<engine::RectTransform>()) {
        // The pulse must stop before the scale is reset, or it would go on changing it.
        engine::Tween::cancelAll(*rt);
        rt->scale = {1, 1};
    }
    engine::show(button->gameObject().find("Claimed"), true);
}

engine::Routine DailyBonus::StartTheProcess() {
    co_await engine::seconds(1.0);
    if (Constants::GetDailyBonusDontShowAgain() != 1) co_return;
    engine::log("fncjdnvfm");
    // An unreadable saved date counts as no claim at all, like a missing one.
    if (!TimeManagement::lastClaim()) {
        SetupBonus(0);
        co_return;
    }
    const int days = engine::alive(timeManagement) ? timeManagement->wholeDays() : 0;
    if (days == 1)
        SetupBonus(Constants::GetDailyBonusNumber());
    else if (days >= 2)
        ResetDailyBonus();
}

void DailyBonus::ResetDailyBonus() {
    {
        engine::Prefs::Transaction reset;
        Constants::SetDailyBonusNumber(0);
        engine::Prefs::deleteKey(Constants::DAILY_BONUS_LAST_TIME);
    }
    startRoutine(StartTheProcess());
}

void DailyBonus::SetupBonus(int bonusNumber) {
    currentBonus = bonusNumber;
    startRoutine(DelayedDailyBonus());
}

engine::Routine DailyBonus::DelayedDailyBonus() {
    co_await engine::nextFrame();
    if (dailyBonusUIObject) dailyBonusUIObject->setActive(true);
    ArrangeCurrentBonus();
}

void DailyBonus::ArrangeCurrentBonus() {
    for (int i = 0; i < int(dailyBonuses.size()); ++i) {
        auto* button = dailyBonuses[size_t(i)].bonusButton;
        if (!button) continue;
        const bool current = i == currentBonus;
        button->interactable = current;
        // With currentBonus 2, slots 0 and 1 show as claimed, slot 2 can be pressed and later ones
        // are dimmed.
        engine::show(button->gameObject().find("Claimed"), i < currentBonus);
        SetColor(i, current ? engine::Color::white() : engine::Color{1, 1, 1, 0.67f});
        if (auto* rt = button->gameObject().getComponent<engine::RectTransform>()) {
            engine::Tween::cancelAll(*rt);
            rt->scale = {1, 1};
            if (current) engine::Tween::scale(*rt, 0.7f, 0.8f).setLoopPingPong();
        }
    }
}

void DailyBonus::SetColor(int index, engine::Color newColor) {
    auto* button = dailyBonuses[size_t(index)].bonusButton;
    for (auto* img : button->gameObject().getComponentsInChildren<engine::Image>(true)) {
        // try_emplace keeps the first colour seen for each image, so tints don't build up: an
        // alpha of 1 dimmed twice stays 0.67 instead of falling to about 0.45.
        auto base = laidOut_.try_emplace(img, img->color).first->second;
        img->color = {base.r * newColor.r, base.g * newColor.g, base.b * newColor.b, base.a * newColor.a};
    }
}

void DailyBonus::GiveBonus(int bonusID) {
    if (bonusID < 0 || bonusID >= int(dailyBonuses.size())) return;
    const Bonus& bonus = dailyBonuses[size_t(bonusID)];
    // The prize and the sequence's next slot are one claim: saved together or not at all.
    engine::Prefs::Transaction claim;
    if (bonus.bonusType == BonusType::Coins) {
        const int coins = CoinWallet::add(bonus.integer);
        if (engine::alive(animations)) animations->CoinsAnimation(coins);
    } else {
        engine::Prefs::setInt("CarLock1", 1);
    }
    if (bonus.bonusButton) bonus.bonusButton->interactable = false;
    showClaimed(bonusID);
    Constants::SetDailyBonusDontShowAgain(0);
    Constants::SetDailyBonusLastTime(std::to_string(TimeManagement::encodeDate(engine::Clock::now())));
    // After the last slot the sequence starts again at the first, the next day.
    Constants::SetDailyBonusNumber((bonusID + 1) % int(dailyBonuses.size()));
    if (dailyBonusUIObject) dailyBonusUIObject->setActive(false);
}

void DailyBonus::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("dailyBonusUIObject", dailyBonusUIObject).need("timeManagement", timeManagement);
    for (const auto& bonus : dailyBonuses) wiring.need("dailyBonuses[].bonusButton", bonus.bonusButton);
}

} // namespace game
