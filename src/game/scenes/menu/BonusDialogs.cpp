// The welcome bonus, the daily bonus with its seven slots, and the level-up dialog.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/menu/bonus/DailyBonus.hpp"
#include "game/menu/MainMenuScript.hpp"

#include <string>

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;
namespace palette = ui::palette;

void buildBonuses(MenuBuild& m) {
    auto* mms = m.mms;
    GameObject* panel = nullptr;
    // Over the daily bonus: a first run collects the welcome bonus first.
    auto* welcome = dialog(*m.scene, "WelcomeBonus", 36, {620, 360}, "WELCOME BONUS", &panel);
    mms->WelcomeBonus = welcome;
    ui::image(panel, "CoinIcon", {{0.5f, 0.55f}, {-110, 0}, {80, 80}}, palette::gold, "coin");
    ui::label(panel, "Amount", {{0.5f, 0.55f}, {40, 0}, {260, 90}}, "+1000", 56, true)->color = palette::gold;
    // Its one button is its close: Back collects too.
    ui::focusedFirst(onBackKey(ui::button(panel, "WelcomeBonusCollect", {{0.5f, 0.0f}, {0, 30}, {260, 72}}, "COLLECT", ButtonStyle::Primary,
                         [mms] { mms->OnWelcomeBonusCollectPressed(); })));

    auto* daily = dialog(*m.scene, "dailyBonusUIObject", 35, {1120, 420}, "DAILY BONUS", &panel);
    auto* bonus = m.scene->createObject("DailyBonus")->addComponent<DailyBonus>();
    bonus->dailyBonusUIObject = daily;
    bonus->timeManagement = m.clock;
    bonus->animations = m.anim;
    mms->dailyBonusUIObject = daily;
    struct Slot {
        DailyBonus::BonusType type;
        int coins;
    };
    const Slot slots[7] = {{DailyBonus::BonusType::Coins, 250},  {DailyBonus::BonusType::Coins, 500},
                           {DailyBonus::BonusType::Coins, 750},  {DailyBonus::BonusType::truck, 0},
                           {DailyBonus::BonusType::Coins, 1000}, {DailyBonus::BonusType::Coins, 1500},
                           {DailyBonus::BonusType::Coins, 2500}};
    for (int i = 0; i < 7; ++i) {
        auto* b = ui::button(panel, "Bonus" + std::to_string(i), {{0.5f, 0.5f}, {-465.0f + 155.0f * float(i), 0}, {140, 190}}, "",
                             ButtonStyle::Primary, [bonus, i] { bonus->GiveBonus(i); });
        b->interactable = false;
        // The slot of the day takes the focus: only it is pressable.
        b->focusFirst = true;
        ui::label(&b->gameObject(), "Day", {{0.5f, 1.0f}, {0, -10}, {130, 36}}, "DAY " + std::to_string(i + 1), 24, true);
        const bool truck = slots[i].type == DailyBonus::BonusType::truck;
        ui::image(&b->gameObject(), "Icon", {{0.5f, 0.5f}, {0, 5}, {64, 64}}, truck ? palette::text : palette::gold,
                  truck ? "truck_icon" : "coin")->raycastTarget = false;
        ui::label(&b->gameObject(), "Amount", {{0.5f, 0.0f}, {0, 14}, {130, 40}}, truck ? "TRUCK" : std::to_string(slots[i].coins), 26, true);
        // Shown once the slot is taken: a band across the slot.
        auto* claimed = ui::panel(&b->gameObject(), "Claimed", {{0.5f, 0.5f}, {0, 0}, {140, 56}});
        claimed->getComponent<engine::Image>()->color = palette::good.withAlpha(0.92f);
        claimed->getComponent<engine::Image>()->raycastTarget = false;
        ui::label(claimed, "Text", {{0.5f, 0.5f}, {0, 0}, {136, 50}}, "CLAIMED", 24, true);
        claimed->setActive(false);
        bonus->dailyBonuses.push_back({slots[i].type, slots[i].coins, b});
    }
    ui::focusedFirst(onBackKey(ui::button(panel, "Close", {{0.5f, 0.0f}, {0, 25}, {200, 64}}, "CLOSE", ButtonStyle::Secondary,
                                      [mms] { mms->CloseDailyBonus(); })));
    mms->menuCanvas->findDeep("DailybonusBtn")->getComponent<engine::Button>()->addListener([mms] { mms->OpenDailyBonus(); });

    auto* levelUp = dialog(*m.scene, "LevelupDialog", 35, {520, 300}, "LEVEL UP!", &panel);
    mms->LevelupDialog = levelUp;
    ui::focusedFirst(onBackKey(ui::button(panel, "CloseLevelUpDialog", {{0.5f, 0.0f}, {0, 30}, {200, 64}}, "OK", ButtonStyle::Primary,
                                      [mms] { mms->CloseLevelUpDialog(); })));
}

} // namespace game::mainmenu
