#include "MenuFixture.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/menu/CarSelectionScript.hpp"
#include "game/menu/CharacterSelectionScript.hpp"
#include "game/services/TopBannerSafeArea.hpp"

namespace {

class GarageTest : public MenuFixture {
protected:
    // The balance is written before the menu opens, so menu and garage start up with it. Locks a
    // test wants must be in the prefs before this call as well.
    void openTruckGarage(int coins) {
        engine::Prefs::setInt("Coins", coins);
        openMenu();
        menu->Play();
        trucks = engine::findObjectOfType<game::CarSelectionScript>();
        ASSERT_NE(trucks, nullptr);
    }
    // Needs the truck garage open on an unlocked truck, since the go button is hidden on a locked
    // one.
    void openDriverGarage() {
        tap({"CarSelectionCanvas", "goButton"});
        drivers = engine::findObjectOfType<game::CharacterSelectionScript>();
        ASSERT_NE(drivers, nullptr);
    }
    // Steps are counted from the model now on show, so index is the model reached only when the
    // garage stands at 0.
    void stepTo(game::GarageScript* g, int index) {
        for (int i = 0; i < index; ++i) g->moveRight();
    }
    // How far up the model on show reaches, in canvas units from the bottom, as its garage camera sees it.
    // The box the model on show covers, in canvas units (y up from the bottom), as its garage camera sees it.
    static engine::UiRect boxOnCanvas(engine::GameObject* model, engine::GameObject* cameraObject) {
        auto* cam = cameraObject->getComponent<engine::Camera>();
        const glm::vec2 canvas = engine::RectTransform::canvasSize();
        // The view matrix is the inverse of the camera object's world matrix; the aspect ratio is
        // taken from the canvas so that the result fits canvas units.
        const glm::mat4 viewProj = cam->projectionMatrix(canvas.x / canvas.y) * glm::inverse(cameraObject->transform.worldMatrix());
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (auto* mf : model->getComponentsInChildren<engine::MeshFilter>()) {
            if (!mf->mesh || !mf->gameObject().activeInHierarchy()) continue;
            const glm::mat4 m = viewProj * mf->transform().worldMatrix();
            for (const glm::vec3& v : mf->mesh->vertices) {
                glm::vec4 clip = m * glm::vec4(v, 1.0f);
                // Points at or behind the camera plane are skipped, because dividing by a w of
                // zero or less would give infinite or mirrored positions.
                if (clip.w <= 0.0f) continue;
                // The perspective divide gives -1 to 1 across the view, which is moved to 0 to 1
                // and scaled by the canvas: a y of 0 on a canvas 720 high lands at 360.
                glm::vec2 p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * canvas;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: one from 0 to
    // 10 and another starting at 10 are clear of each other.
    static bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    game::CarSelectionScript* trucks = nullptr;
    game::CharacterSelectionScript* drivers = nullptr;
};

TEST_F(GarageTest, AFreshGarageShowsTruckZeroAndPricesOnTheOthers) {
    openTruckGarage(0);
    EXPECT_EQ(engine::Prefs::getInt("CarLock0"), 1);
    // The fallback of -1 tells a stored selection of truck 0 from no selection at all.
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
        // Truck 0 has no price, so truck i is matched with entry i - 1: truck 1 with 3000, truck 4
        // with 15000.
        EXPECT_EQ(text({"CarSelectionCanvas", "Prices"}), prices[i - 1]);
        EXPECT_FLOAT_EQ(trucks->speedFiller->fillAmount, trucks->vehicleStat[size_t(i)].topSpeed);
    }
    EXPECT_FALSE(shown({"CarSelectionCanvas", "rightbutton"}));
    trucks->moveRight();
    EXPECT_EQ(trucks->currentCar, 4) << "stepping past the end does nothing";
    EXPECT_EQ(engine::Prefs::getInt("SelectedCar"), 0) << "locked trucks are never the selection";
}

TEST_F(GarageTest, EveryTruckAndDriverTurnsClearOfItsNameAndTheHeader) {
    openTruckGarage(0);
    auto check = [&](const char* canvasName, const char* label, const char* header, game::GarageScript* script,
                     engine::GameObject* container, engine::GameObject* camera) {
        // The header moved down by the top banner of a small window (68 of 450 pixels).
        auto* safe = at({canvasName, "TopSafeArea"});
        if (auto* follow = safe->getComponent<game::TopBannerSafeArea>()) follow->setEnabled(false);
        safe->getComponent<engine::RectTransform>()->stretch(0, 0, 0, 720.0f * 68.0f / 450.0f);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(::testing::Message() << label << " " << i);
            if (i > 0) script->moveRight();
            seconds(1.0f);
            auto* name = at({canvasName, label});
            EXPECT_FALSE(text({canvasName, label}).empty());
            // A whole turn of the turntable, looked at every half second.
            for (int t = 0; t < 40; ++t) {
                const engine::UiRect model = boxOnCanvas(container->children()[size_t(i)], camera);
                EXPECT_GT(model.h, 150.0f) << "the model stands big in the garage";
                EXPECT_FALSE(overlap(model, name->getComponent<engine::RectTransform>()->canvasRect())) << "its name is drawn over it";
                EXPECT_FALSE(overlap(model, at({canvasName, header})->getComponent<engine::RectTransform>()->canvasRect()))
                    << "the header covers it, at " << t * 0.5f << " s";
                seconds(0.5f);
            }
        }
    };
    check("CarSelectionCanvas", "TruckName", "CarSelectionHeader", trucks, trucks->CarContainer, trucks->CarSelectionCamera);
    for (int i = 0; i < 4; ++i) trucks->moveLeft();
    openDriverGarage();
    check("CharSelectionCanvas", "DriverName", "CharSelectionHeader", drivers, drivers->CharContainer, drivers->CharSelectionCamera);
}

TEST_F(GarageTest, UnlockingPaysThePriceWhenTheBalanceCoversIt) {
    struct Case {
        int balance, truck;
        bool unlocks;
        int left;
    };
    // Prices: truck 1 costs 3000, truck 3 10000.
    for (auto c : {Case{3000, 1, true, 0}, Case{2999, 1, false, 2999}, Case{12000, 3, true, 2000}}) {
        SCOPED_TRACE(::testing::Message() << c.balance << " for truck " << c.truck);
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
    // Set before the garage opens. Truck 1 stays locked, so the way to truck 2 also passes over a
    // locked one.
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
    // Works because truck 2 was unlocked above, which shows the go button. SelectedCar is 2 from
    // here on and must survive the stepping among the drivers.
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
    // Both garages share this method; called on the driver garage it writes the CharLock keys.
    drivers->UnlockThisTruck();
    EXPECT_TRUE(shown({"CharSelectionCanvas", "notEnoughMoney"})) << "driver 2 costs 3000";
    tap({"CharSelectionCanvas", "notEnoughMoney", "Close"});
    drivers->moveLeft();
    drivers->UnlockThisTruck();
    EXPECT_EQ(engine::Prefs::getInt("CharLock1"), 1);
    // Driver 1 costs 1500, so 500 of the 2000 coins remain; the refused try at driver 2 took
    // nothing.
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 500);

    tap({"CharSelectionCanvas", "BackButton"});
    openDriverGarage();
    // A reopened driver garage starts at driver 0 again, so one step reaches the driver bought
    // before.
    drivers->moveRight();
    EXPECT_TRUE(shown({"CharSelectionCanvas", "goButton"}));
    EXPECT_EQ(engine::Prefs::getInt("SelectedChar"), 1);
}

TEST_F(GarageTest, RewardedVideoPaysFiveHundredInEitherGarage) {
    openTruckGarage(100);
    trucks->RewardedAdCompleted();
    // 100 and the reward of 500 make 600; the second reward, given in the driver garage, adds to
    // that same balance and makes 1100.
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
    // The loading screen is up at once, but the scene change needs time to run, so the active
    // scene is checked only after a second.
    seconds(1.0f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
    EXPECT_TRUE(shown({"menuCanvas"})) << "a fresh menu on its main panel";
    EXPECT_FALSE(shown({"CarSelectionCanvas"}));
}

} // namespace
