#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

#include <map>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Wiring;
} // namespace engine

namespace game {

class AnimationHandler;
class TimeManagement;

// The daily bonus: a sequence of slots, one a day. A second after the menu starts it offers the slot
// that is due (the first on a first run, the next one a day after a claim, the first again after two
// days or more; after the last slot, the first again) and grants the slot whose button is pressed.
class DailyBonus : public engine::Component {
public:
    enum class BonusType { Coins = 0, truck = 1 };
    struct Bonus {
        BonusType bonusType = BonusType::Coins;
        int integer = 0;
        engine::Button* bonusButton = nullptr;
    };

    engine::GameObject* dailyBonusUIObject = nullptr;
    // How long ago the last claim was, measured as the menu opened.
    TimeManagement* timeManagement = nullptr;
    // The coins' flourish, where the menu has one.
    AnimationHandler* animations = nullptr;
    std::vector<Bonus> dailyBonuses;

    void GiveBonus(int bonusID);
    // The slot on offer.
    int offeredBonus() const { return currentBonus; }

    void start() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine StartTheProcess();
    engine::Routine DelayedDailyBonus();
    void SetupBonus(int bonusNumber);
    void ResetDailyBonus();
    void ArrangeCurrentBonus();
    // Tints the slot's button and every image inside it; white shows them as laid out.
    void SetColor(int index, engine::Color newColor);
    // The slot's claimed mark, and its pulse stopped.
    void showClaimed(int index);

    int currentBonus = 0;
    std::map<engine::Image*, engine::Color> laidOut_;
};

} // namespace game
