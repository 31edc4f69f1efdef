#include "game/menu/GarageScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/MenuServices.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/shell/Constant.hpp"

namespace game {

using engine::show;
namespace {
engine::Text* textIn(engine::GameObject* o) { return o ? o->getComponentInChildren<engine::Text>(true) : nullptr; }
} // namespace

void GarageScript::onEnable() { setUpCarSelection(); }

void GarageScript::start() { setStats(0); }

int GarageScript::coins() const { return CoinWallet::balance(); }

void GarageScript::writeCoins(int value) {
    if (auto* t = textIn(EarnedCoins)) t->text = std::to_string(value);
}

void GarageScript::setUpCarSelection() {
    showGarage();
    show(loadingScreenObject, false);
    if (auto* c = container()) anim = c->getComponent<engine::Animator>();
    bodyNo() = 0;
    setCurrent(0);
    show(left_button, false);
    showModel(0);
    show(rightbutton, true);
    show(goButton, true);
    show(left_button, false);
    show(unlockdialog, false);
    show(unlockThisButton(), false);
    show(Prices, false);
    setStats(0);
    writeCoins(coins());
    engine::Prefs::Transaction firstTruck;
    engine::Prefs::setInt(selectionKey(), 0);
    engine::Prefs::setInt(lockKeyPrefix() + "0", 1);
}

bool GarageScript::owns(int index) const { return engine::Prefs::getInt(lockKeyPrefix() + std::to_string(index), 0) != 0; }

void GarageScript::showModel(int index) {
    auto* c = container();
    if (!c) return;
    const auto& models = c->children();
    for (auto* m : models) m->setActive(false);
    if (index >= 0 && index < int(models.size())) models[size_t(index)]->setActive(true);
}

void GarageScript::showLockState(bool unlocked) {
    show(goButton, unlocked);
    show(unlockdialog, !unlocked);
    show(unlockThisButton(), !unlocked);
    show(Prices, !unlocked);
}

void GarageScript::moveRight() { step(+1); }
void GarageScript::moveLeft() { step(-1); }

// With five models `last` is 4: a step right from 3 lands on 4 and hides the right arrow, and
// another does nothing. Without a container `last` is -1, so no step right is taken.
void GarageScript::step(int by) {
    const int last = container() ? int(container()->children().size()) - 1 : -1;
    int& body = bodyNo();
    if (by > 0 && body >= last) return;
    if (by < 0 && body <= 0) return;
    body += by;
    showModel(body);
    show(rightbutton, body < last);
    show(left_button, body > 0);
    const bool unlocked = engine::Prefs::getInt(lockKeyPrefix() + std::to_string(body), 0) != 0;
    showLockState(unlocked);
    if (unlocked) {
        engine::Prefs::setInt(selectionKey(), body);
    } else if (auto* t = textIn(Prices)) {
        const auto& p = prices();
        t->text = body < int(p.size()) ? std::to_string(p[size_t(body)]) : "";
    }
    setStats(body);
    setCurrent(body);
}

void GarageScript::setStats(int input) {
    // A model without a stats entry leaves the bars as they were.
    if (input < 0 || input >= int(vehicleStat.size())) return;
    const auto& s = vehicleStat[size_t(input)];
    if (acclFiller) acclFiller->fillAmount = s.acceraltion;
    if (Healthfiller) Healthfiller->fillAmount = s.health;
    if (speedFiller) speedFiller->fillAmount = s.topSpeed;
}

void GarageScript::UnlockThisTruck() {
    const int body = bodyNo();
    const auto& p = prices();
    if (body < 0 || body >= int(p.size())) return;
    {
        // The coins and the truck are one purchase: saved together or not at all.
        engine::Prefs::Transaction purchase;
        if (!CoinWallet::spend(p[size_t(body)])) {
            show(notEnoughMoney, true);
            return;
        }
        engine::Prefs::setInt(lockKeyPrefix() + std::to_string(body), 1);
    }
    const int left = coins();
    writeCoins(left);
    if (engine::alive(MMS) && MMS->CoinsText) MMS->CoinsText->text = std::to_string(left);
    showLockState(true);
}

void GarageScript::ShowRewardedVideoToEarnCoins() {
    MenuServices::rewardedVideo([this, life = std::weak_ptr<int>(life_)] {
        if (!life.expired()) RewardedAdCompleted();
    });
}

void GarageScript::RewardedAdCompleted() {
    writeCoins(CoinWallet::add(500));
}

void GarageScript::NowLoadLevel() {
    // The garage's choice is saved before the scene change is started.
    onGo();
    show(loadingScreenObject, true);
    if (engine::alive(MMS)) MMS->loadGameplayScene();
}

void GarageScript::Home() { startRoutine(LoadScene(Constant::HomeScreen)); }

// The name is taken by value so that the coroutine frame owns its copy; a reference to a temporary
// would dangle after the first suspension.
engine::Routine GarageScript::LoadScene(std::string SceneName) {
    show(loadingScreenObject, true);
    auto op = engine::SceneManager::loadSceneAsync(SceneName);
    // Polled by frame: a lambda holding `op` inside the co_await expression would be destroyed twice
    // by this compiler, releasing the operation early.
    while (!op->isDone) co_await engine::nextFrame();
}

void GarageScript::CloseNotEnoughMoney() {
    if (auto* sound = engine::findWithTag("Sound"))
        if (auto* sm = sound->getComponent<SoundManager>()) sm->PlaySound(sounds::ButtonClick);
    show(notEnoughMoney, false);
}

void GarageScript::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("left_button", left_button)
        .need("rightbutton", rightbutton)
        .need("goButton", goButton)
        .need("unlockdialog", unlockdialog)
        .need("loadingScreenObject", loadingScreenObject)
        .need("Prices", Prices)
        .need("EarnedCoins", EarnedCoins)
        .need("notEnoughMoney", notEnoughMoney)
        .need("acclFiller", acclFiller)
        .need("Healthfiller", Healthfiller)
        .need("speedFiller", speedFiller)
        .need("MMS", MMS);
}

} // namespace game
