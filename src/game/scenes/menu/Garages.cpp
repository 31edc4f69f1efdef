// The truck garage and the driver garage: a stage each, and one interface the two share.
#include "game/scenes/menu/MenuScreens.hpp"
#include "game/scenes/menu/MenuWidgets.hpp"
#include "game/scenes/menu/GarageStage.hpp"
#include "game/menu/CarSelectionScript.hpp"
#include "game/menu/CharacterSelectionScript.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/VideoOfferButton.hpp"
#include "game/presentation/AnimationHandler.hpp"
#include "game/vehicles/TruckCatalog.hpp"
#include "vehicle/TruckModels.hpp"

#include <string>
#include <vector>

namespace game::mainmenu {

using engine::GameObject;
using ui::ButtonStyle;
namespace palette = ui::palette;

namespace {

// Where the garages stand, away from the backdrop arena so their cameras see only the garage.
constexpr glm::vec3 kTruckGarageAt{400, 0, 0};
// The two garages stand 800 units apart, on opposite sides of the arena.
constexpr glm::vec3 kDriverGarageAt{-400, 0, 0};

// Indexed by driver, like the stats below: five entries for the five slots buildStage makes. The
// first driver costs nothing.
const int kDriverPrices[] = {0, 1500, 3000, 5000, 8000};
// Each row keeps the order of the truck stats, acceleration, armour and top speed, which the
// driver garage labels Reflexes, Grit and Nerve.
const GarageScript::VehicleStats kDriverStats[] = {
    {0.40f, 0.50f, 0.40f}, {0.55f, 0.55f, 0.50f}, {0.60f, 0.75f, 0.55f}, {0.75f, 0.70f, 0.70f}, {0.90f, 0.85f, 0.90f}};

// The parts that buildGarages still has to wire up, because the two garages store them under
// different names or give them different actions.
struct GarageUi {
    GameObject* canvas;
    GameObject* unlockThis;
    GameObject* goButton;
    GameObject* back;
};

// A stat bar: the objects are named after `name`, the player reads `caption`.
struct Stat {
    const char* name;
    const char* caption;
};

// The interface of one garage; the two garages share it and differ in names, titles and prices.
GarageUi buildGarageUi(MenuBuild& m, GarageScript& g, const std::string& canvasName, const std::string& title,
                       const std::string& unlockName, const std::string& statsName, const std::string& headerName,
                       const std::string& footerName, const Stat (&stats)[3]) {
    GarageUi ui;
    ui.canvas = ui::canvas(*m.scene, canvasName, 10);
    auto* c = ui.canvas;

    auto* header = bar(belowTopBanner(c), headerName, 1.0f, {0.5f, 1.0f}, 140, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {560, 80}}, title, 40, true);
    ui::button(header, "Home", {{0.0f, 0.5f}, {30, 0}, {150, 64}}, "HOME", ButtonStyle::Secondary, [&g] { g.Home(); });
    // Back beside Home, in the header, so the banner above never pushes it onto the stats.
    ui.back = &onBackKey(growingButton(header, "BackButton", {{0.0f, 0.5f}, {200, 0}, {150, 64}}, "BACK", ButtonStyle::Secondary, {}))
                   ->gameObject();
    engine::Text* coinsText = nullptr;
    g.EarnedCoins = coinBox(header, "EarnedCoins", {{1.0f, 0.5f}, {-20, 0}, {240, 64}}, &coinsText, "Text");

    auto* footer = bar(c, footerName, 0.0f, {0.5f, 1.0f}, -10, 225);
    g.left_button = &ui::button(footer, "left_button", {{0.0f, 0.5f}, {40, 20}, {110, 110}}, "", ButtonStyle::Icon, [&g] { g.moveLeft(); })->gameObject();
    ui::image(g.left_button, "Arrow", {{0.5f, 0.5f}, {0, 0}, {70, 70}}, palette::text, "arrow_left")->raycastTarget = false;
    g.rightbutton = &ui::button(footer, "rightbutton", {{1.0f, 0.5f}, {-40, 20}, {110, 110}}, "", ButtonStyle::Icon, [&g] { g.moveRight(); })->gameObject();
    ui::image(g.rightbutton, "Arrow", {{0.5f, 0.5f}, {0, 0}, {70, 70}}, palette::text, "arrow_right")->raycastTarget = false;

    g.Prices = ui::panel(footer, "Prices", {{0.5f, 0.5f}, {-150, 40}, {240, 70}});
    ui::image(g.Prices, "CoinIcon", {{0.0f, 0.5f}, {14, 0}, {40, 40}}, palette::gold, "coin");
    ui::label(g.Prices, "Text", {{0.5f, 0.5f}, {20, 0}, {170, 70}}, "0", 32, true);
    ui.unlockThis = &ui::button(footer, unlockName, {{0.5f, 0.5f}, {130, 40}, {260, 80}}, "UNLOCK", ButtonStyle::Primary,
                                [&g] { g.UnlockThisTruck(); })->gameObject();
    ui::button(footer, "ShowRewardedVideoToEarnCoins", {{0.5f, 0.0f}, {0, 20}, {330, 60}}, "+500 COINS (VIDEO)",
               ButtonStyle::Secondary, [&g] { g.ShowRewardedVideoToEarnCoins(); })
        ->gameObject()
        .addComponent<VideoOfferButton>();

    auto* statPanel = ui::panel(c, statsName, {{0.0f, 0.5f}, {30, 20}, {400, 230}});
    rectOf(statPanel)->scale = {0, 0};
    engine::Image** fills[3] = {&g.acclFiller, &g.Healthfiller, &g.speedFiller};
    // Labels get a column of their own, wide enough for the longest ("Acceleration"), the bars the rest.
    for (int i = 0; i < 3; ++i) {
        const float y = -70.0f - 55.0f * float(i);
        ui::label(statPanel, std::string(stats[i].name) + "Label", {{0.0f, 1.0f}, {18, y}, {160, 40}}, stats[i].caption, 22, false,
                  engine::TextAlign::MiddleLeft);
        *fills[i] = ui::bar(statPanel, stats[i].name, {{1.0f, 1.0f}, {-18, y}, {180, 26}}, i == 1 ? palette::good : palette::primary);
    }

    g.unlockdialog = ui::panel(c, "unlockdialog", {{0.5f, 0.55f}, {0, 0}, {300, 90}});
    ui::image(g.unlockdialog, "Padlock", {{0.0f, 0.5f}, {20, 0}, {56, 56}}, palette::text, "padlock");
    ui::label(g.unlockdialog, "Text", {{0.5f, 0.5f}, {30, 0}, {200, 80}}, "LOCKED", 36, true);
    g.unlockdialog->setActive(false);

    ui.goButton = &ui::focusedFirst(growingButton(c, "goButton", {{1.0f, 0.5f}, {-40, 60}, {220, 100}}, "GO", ButtonStyle::Primary, {}))->gameObject();
    g.goButton = ui.goButton;

    GameObject* msg = nullptr;
    g.notEnoughMoney = ui::screen(c, "notEnoughMoney", true);
    msg = ui::panel(g.notEnoughMoney, "Panel", {{0.5f, 0.5f}, {0, 0}, {560, 260}});
    ui::label(msg, "Text", {{0.5f, 0.65f}, {0, 0}, {500, 90}}, "Not enough coins!", 36, true);
    ui::focusedFirst(onBackKey(ui::button(msg, "Close", {{0.5f, 0.0f}, {0, 30}, {200, 64}}, "OK", ButtonStyle::Primary,
                                      [&g] { g.CloseNotEnoughMoney(); })));
    g.notEnoughMoney->setActive(false);

    g.loadingScreenObject = ui::screen(c, "loadingScreenObject", true);
    ui::label(g.loadingScreenObject, "Text", {{0.5f, 0.5f}, {0, 0}, {600, 90}}, "LOADING", 48, true);
    g.loadingScreenObject->setActive(false);

    g.MMS = m.mms;
    c->setActive(false);
    return ui;
}

} // namespace

void buildGarages(MenuBuild& m) {
    auto& scene = *m.scene;
    const Stat truckStats[3] = {{"Acceleration", "Acceleration"}, {"Armour", "Armour"}, {"TopSpeed", "Top speed"}};
    const Stat driverStats[3] = {{"Reflexes", "Reflexes"}, {"Grit", "Grit"}, {"Nerve", "Nerve"}};

    auto truckStage = buildStage(scene, "VehicleSelection", "CarSelectionStuff", "CarContainer", "CarSelectionCamera",
                                 "Truck", kTruckGarageAt, [](GameObject& slot, int i) {
                                     vehicle::TruckModels::build(slot, vehicle::TruckModels::playerLook(i), vehicle::TruckRole::Showcase);
                                 });
    auto* trucks = truckStage.root->addComponent<CarSelectionScript>();
    trucks->CarContainer = truckStage.container;
    trucks->CarSelectionStuff = truckStage.stuff;
    trucks->CarSelectionCamera = truckStage.camera;
    trucks->mainMenuCamera = scene.findByName("mainMenuCamera");
    trucks->VehiclePrices.assign(TruckCatalog::prices().begin(), TruckCatalog::prices().end());
    // The bars show what the truck really is on the road.
    for (const auto& b : TruckCatalog::bars()) trucks->vehicleStat.push_back({b.acceleration, b.armour, b.topSpeed});
    auto truckUi = buildGarageUi(m, *trucks, "CarSelectionCanvas", "CHOOSE YOUR TRUCK", "UnlockThisCarButton",
                                 "StatsCarSelection", "CarSelectionHeader", "CarSelectionFooter", truckStats);
    trucks->CarSelectionCanvas = truckUi.canvas;
    trucks->UnlockThisCarButton = truckUi.unlockThis;
    std::vector<std::string> truckNames, driverNames;
    for (int i = 0; i < vehicle::TruckModels::kPlayerTrucks; ++i) truckNames.push_back(vehicle::TruckModels::playerLook(i).name);
    for (int i = 0; i < vehicle::TruckModels::kDrivers; ++i) driverNames.push_back(vehicle::TruckModels::driverName(i));
    showOnTurntable(truckStage, truckUi.canvas->findDeep("StatsCarSelection"), "TruckName", truckNames, 245.0f);
    trucks->LevelSelectionCanvas = m.mms->menuCanvas;
    m.mms->VehicleSelection = truckStage.root;
    m.mms->carSelectionCanvas = truckUi.canvas;

    auto driverStage = buildStage(scene, "CharSelectionScreen", "CharSelectionStuff", "CharContainer", "CharSelectionCamera",
                                  "Driver", kDriverGarageAt, [](GameObject& slot, int i) {
                                      vehicle::TruckModels::buildDriver(slot, i);
                                      slot.transform.localScale = glm::vec3(1.9f);
                                  });
    auto* drivers = driverStage.root->addComponent<CharacterSelectionScript>();
    drivers->CharContainer = driverStage.container;
    drivers->CharSelectionStuff = driverStage.stuff;
    drivers->CharSelectionCamera = driverStage.camera;
    drivers->CarSelectionCam = truckStage.camera;
    drivers->CarSelectionCanvas = truckUi.canvas;
    drivers->CharacterPrices.assign(std::begin(kDriverPrices), std::end(kDriverPrices));
    drivers->vehicleStat.assign(std::begin(kDriverStats), std::end(kDriverStats));
    auto driverUi = buildGarageUi(m, *drivers, "CharSelectionCanvas", "CHOOSE YOUR DRIVER", "UnlockThisCharrButton",
                                  "StatsCharSelection", "CharSelectionHeader", "CharSelectionFooter", driverStats);
    drivers->CharSelectionCanvas = driverUi.canvas;
    drivers->UnlockThisCharrButton = driverUi.unlockThis;
    showOnTurntable(driverStage, driverUi.canvas->findDeep("StatsCharSelection"), "DriverName", driverNames, 185.0f);
    m.mms->CharSelectionScreen = driverStage.root;

    auto* mms = m.mms;
    mms->CarSelection = trucks;
    mms->CharSelection = drivers;
    mms->CharSelectionCanvas = driverUi.canvas;
    mms->mainMenuCamera = trucks->mainMenuCamera;
    // Truck garage: go opens the driver garage; back returns to the main panel.
    truckUi.goButton->getComponent<engine::Button>()->addListener([mms] { mms->ShowCharacterSelection(); });
    truckUi.back->getComponent<engine::Button>()->addListener([mms] { mms->OnTruckGarageBack(); });
    // Driver garage: go opens the mode cards over the backdrop; back returns to the truck garage.
    driverUi.goButton->getComponent<engine::Button>()->addListener([mms] { mms->OnDriverGarageGo(); });
    driverUi.back->getComponent<engine::Button>()->addListener([mms] { mms->OnDriverGarageBack(); });

    m.anim->CarSelectionHeader = rectOf(truckUi.canvas->findDeep("CarSelectionHeader"));
    m.anim->CarSelectionFooter = rectOf(truckUi.canvas->findDeep("CarSelectionFooter"));
    m.anim->BackCarBtn = rectOf(truckUi.back);
    m.anim->GoBtn = rectOf(truckUi.goButton);
    m.anim->StatsCarSelection = rectOf(truckUi.canvas->findDeep("StatsCarSelection"));
    m.anim->CharSelectionHeader = rectOf(driverUi.canvas->findDeep("CharSelectionHeader"));
    m.anim->CharSelectionFooter = rectOf(driverUi.canvas->findDeep("CharSelectionFooter"));
    m.anim->BackCharBtn = rectOf(driverUi.back);
    m.anim->GoBtnChar = rectOf(driverUi.goButton);
    m.anim->StatsCharSelection = rectOf(driverUi.canvas->findDeep("StatsCharSelection"));
}

} // namespace game::mainmenu
