#include "MenuFixture.hpp"

#include "engine/ui/Image.hpp"
#include "game/menu/CarSelectionScript.hpp"
#include "game/menu/CharacterSelectionScript.hpp"

namespace {

class GarageTest : public MenuFixture {
protected:
    void openTruckGarage(int coins) {
        engine::Prefs::setInt("Coins", coins);
        openMenu();
        menu->Play();
        trucks = engine::findObjectOfType<game::CarSelectionScript>();
        ASSERT_NE(trucks, nullptr);
    }
    void openDriverGarage() {
        tap({"CarSelectionCanvas", "goButton"});
        drivers = engine::findObjectOfType<game::CharacterSelectionScript>();
        ASSERT_NE(drivers, nullptr);
    }
    void stepTo(game::GarageScript* g, int index) {
        for (int i = 0; i < index; ++i) g->moveRight();
    }
    game::CarSelectionScript* trucks = nullptr;
    game::CharacterSelectionScript* drivers = nullptr;
};

TEST_F(GarageTest, AFreshGarageShowsTruckZeroAndPricesOnTheOthers) {
    openTruckGarage(0);
    EXPECT_EQ(engine::Prefs::getInt("CarLock0"), 1);
    EXPECT_EQ(engine::Prefs::getInt("SelectedCar", -1), 0);
    EXPECT_FALSE(shown({"CarSelectionCanvas", "left_button"}));
    EXPECT_TRUE(shown({"CarSelectionCanvas", "goButton"}));
    const char* prices[] = {"3000", "6000", "10000", "15000"};
    for (int i = 1; i <= 4; ++i) {
        trucks->moveRight();
        SCOPED_TRACE(i);
        EXPECT_TRUE(trucks->CarContainer->children()[size_t(i)]->activeSelf());
        EXPECT_FALSE(shown({"CarSelectionCanvas", "goButton"}));
        EXPECT_TRUE(shown({"CarSelectionCanvas", "UnlockThisCarButton"}));
        EXPECT_EQ(text({"CarSelectionCanvas", "Prices"}), prices[i - 1]);
        EXPECT_FLOAT_EQ(trucks->speedFiller->fillAmount, trucks->vehicleStat[size_t(i)].topSpeed);
    }
    EXPECT_FALSE(shown({"CarSelectionCanvas", "rightbutton"}));
    trucks->moveRight();
    EXPECT_EQ(trucks->currentCar, 4) << "stepping past the end does nothing";
    EXPECT_EQ(engine::Prefs::getInt("SelectedCar"), 0) << "locked trucks are never the selection";
}

TEST_F(GarageTest, UnlockingPaysThePriceWhenTheBalanceCoversIt) {
    struct Case {
        int balance, truck;
        bool unlocks;
        int left;
    };
    // Prices: truck 1 costs 3000, truck 3 10000.
    for (auto c : {Case{3000, 1, true, 0}, Case{2999, 1, false, 2999}, Case{12000, 3, true, 2000}}) {
        SCOPED_TRACE(testing::Message() << c.balance << " for truck " << c.truck);
        engine::Prefs::deleteAll();
        openTruckGarage(c.balance);
        stepTo(trucks, c.truck);
        trucks->UnlockThisTruck();
        const std::string key = "CarLock" + std::to_string(c.truck);
        EXPECT_EQ(engine::Prefs::getInt(key), c.unlocks ? 1 : 0);
        EXPECT_EQ(engine::Prefs::getInt("Coins"), c.left);
        EXPECT_EQ(shown({"CarSelectionCanvas", "notEnoughMoney"}), !c.unlocks);
        if (c.unlocks) {
            EXPECT_EQ(text({"CarSelectionCanvas", "EarnedCoins"}), std::to_string(c.left));
            EXPECT_EQ(menu->CoinsText->text, std::to_string(c.left));
            EXPECT_TRUE(shown({"CarSelectionCanvas", "goButton"}));
            EXPECT_EQ(engine::Prefs::getInt("SelectedCar"), 0) << "the selection follows the next step onto it";
            trucks->moveLeft();
            trucks->moveRight();
            EXPECT_EQ(engine::Prefs::getInt("SelectedCar"), c.truck);
            EXPECT_FALSE(shown({"CarSelectionCanvas", "Prices"}));
        }
    }
}

TEST_F(GarageTest, SteppingOntoALockedTruckKeepsTheLastUnlockedOne) {
    engine::Prefs::setInt("CarLock2", 7);  // any non-zero value is unlocked
    openTruckGarage(0);
    stepTo(trucks, 2);
    EXPECT_EQ(engine::Prefs::getInt("SelectedCar"), 2);
    trucks->moveRight();
    EXPECT_EQ(engine::Prefs::getInt("SelectedCar"), 2);
    EXPECT_TRUE(shown({"CarSelectionCanvas", "Prices"}));
}

TEST_F(GarageTest, TheDriverGarageKeepsItsChoiceApartFromTheTruck) {
    engine::Prefs::setInt("CarLock2", 1);
    engine::Prefs::setInt("CharLock4", 1);
    openTruckGarage(0);
    stepTo(trucks, 2);
    openDriverGarage();
    EXPECT_EQ(engine::Prefs::getInt("CharLock0"), 1);
    EXPECT_EQ(engine::Prefs::getInt("SelectedChar", -1), 0);
    stepTo(drivers, 4);
    EXPECT_EQ(engine::Prefs::getInt("SelectedChar"), 4);
    EXPECT_EQ(engine::Prefs::getInt("SelectedCar"), 2) << "the truck picked in the truck garage is driven";
}

TEST_F(GarageTest, DriversUnlockWithCoinsAndStayUnlocked) {
    openTruckGarage(2000);
    openDriverGarage();
    stepTo(drivers, 2);
    drivers->UnlockThisTruck();
    EXPECT_TRUE(shown({"CharSelectionCanvas", "notEnoughMoney"})) << "driver 2 costs 3000";
    tap({"CharSelectionCanvas", "notEnoughMoney", "Close"});
    drivers->moveLeft();
    drivers->UnlockThisTruck();
    EXPECT_EQ(engine::Prefs::getInt("CharLock1"), 1);
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 500);

    tap({"CharSelectionCanvas", "BackButton"});
    openDriverGarage();
    drivers->moveRight();
    EXPECT_TRUE(shown({"CharSelectionCanvas", "goButton"}));
    EXPECT_EQ(engine::Prefs::getInt("SelectedChar"), 1);
}

TEST_F(GarageTest, RewardedVideoPaysFiveHundredInEitherGarage) {
    openTruckGarage(100);
    trucks->RewardedAdCompleted();
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 600);
    EXPECT_EQ(text({"CarSelectionCanvas", "EarnedCoins"}), "600");
    openDriverGarage();
    drivers->RewardedAdCompleted();
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 1100);
}

TEST_F(GarageTest, BackShowsTheRealBalanceAndReturnsToTheMainPanel) {
    openTruckGarage(0);
    ASSERT_TRUE(tap({"CarSelectionCanvas", "BackButton"}));
    EXPECT_EQ(text({"CarSelectionCanvas", "EarnedCoins"}), "0");
    EXPECT_TRUE(shown({"menuCanvas"}));
    EXPECT_TRUE(shown({"mainMenuCamera"}));
    EXPECT_FALSE(shown({"CarSelectionCanvas"}));
    EXPECT_FALSE(shown({"VehicleSelection"}));
}

TEST_F(GarageTest, HomeGoesBackToTheMenuScene) {
    openTruckGarage(0);
    ASSERT_TRUE(tap({"CarSelectionCanvas", "Home"}));
    EXPECT_TRUE(shown({"CarSelectionCanvas", "loadingScreenObject"}));
    seconds(1.0f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
    EXPECT_TRUE(shown({"menuCanvas"})) << "a fresh menu on its main panel";
    EXPECT_FALSE(shown({"CarSelectionCanvas"}));
}

} // namespace
