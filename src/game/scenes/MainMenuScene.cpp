// The main menu: the 3D backdrop, the main panel, the truck and driver garages, the mode cards, the
// arena and stunt level grids, and the dialogs (settings, rating, welcome and daily bonus, unlock).
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/level/SceneShapes.hpp"
#include "game/menu/CarSelectionScript.hpp"
#include "game/menu/CharacterSelectionScript.hpp"
#include "game/menu/DailyBonus.hpp"
#include "game/menu/DialogQueue.hpp"
#include "game/menu/LevelButtonController.hpp"
#include "game/menu/LockedButtonController.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/MenuServices.hpp"
#include "game/menu/RateSystem.hpp"
#include "game/menu/RateUsOrientationManager.hpp"
#include "game/menu/TimeManagement.hpp"
#include "game/menu/VideoOfferButton.hpp"
#include "game/menu/levelContainer.hpp"
#include "game/presentation/AnimationHandler.hpp"
#include "game/presentation/GarageTurntable.hpp"
#include "game/presentation/MainMenu3D.hpp"
#include "game/presentation/SmoothFollowMainMenu.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/ServicesObjects.hpp"
#include "game/services/ConsentScript.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/services/TopBannerSafeArea.hpp"
#include "game/shell/Constant.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckModels.hpp"
#include "game/vehicles/TruckCatalog.hpp"
#include "vehicle/WaypointRoute.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using ui::ButtonStyle;
using ui::Place;
namespace palette = ui::palette;

// Where the garages stand, away from the backdrop arena so their cameras see only the garage.
constexpr glm::vec3 kTruckGarageAt{400, 0, 0};
constexpr glm::vec3 kDriverGarageAt{-400, 0, 0};

// Entry i is the price of the driver built in slot i of the garage, and the first one costs
// nothing. This list, the stats below and the five slots that buildStage creates have to stay the
// same length: a sixth driver needs a row in both lists and one more slot.
const int kDriverPrices[] = {0, 1500, 3000, 5000, 8000};
// The three values of a row follow the order in which the garage fills its bars, so for drivers
// they appear under Reflexes, Grit and Nerve.
const GarageScript::VehicleStats kDriverStats[] = {
    {0.40f, 0.50f, 0.40f}, {0.55f, 0.55f, 0.50f}, {0.60f, 0.75f, 0.55f}, {0.75f, 0.70f, 0.70f}, {0.90f, 0.85f, 0.90f}};

// A null object gives a null rect, so a failed findDeep lookup ends as an empty field in the
// animation handler instead of a crash here. Code that dereferences the result directly relies on
// the object having been built just before.
RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }
// Lets a button or label pointer be passed as it is: the rect is looked up on the object that
// carries the component.
RectTransform* rectOf(engine::Component* c) { return c ? rectOf(&c->gameObject()) : nullptr; }

// Escape (gamepad B) works this button: each screen's back and each dialog's close.
engine::Button* onBackKey(engine::Button* b) {
    // Appended to the shortcuts the button already has. The button is returned so that the call
    // can wrap its creation.
    b->shortcuts.push_back(engine::Key::Back);
    return b;
}

// A button that starts at zero scale and grows in with its panel's entrance.
engine::Button* growingButton(GameObject* parent, const std::string& name, const Place& place, const std::string& caption,
                              ButtonStyle style, std::function<void()> onClick) {
    // The handler may be empty. The garages' GO and BACK and the daily bonus button are created
    // that way and get a listener later, once the objects they act on exist.
    auto* b = ui::button(parent, name, place, caption, style, std::move(onClick));
    // Nothing in this builder sets the scale back. The rect of each button made here is handed to
    // the AnimationHandler, and a new one that is not handed over would stay invisible.
    rectOf(b)->scale = {0, 0};
    return b;
}

// The part of a screen under the top banner, for its header and what else sits along the top.
GameObject* belowTopBanner(GameObject* canvas) {
    // The name is part of the contract: showOnTurntable looks this node up as "TopSafeArea" to
    // hang the model's name under the header.
    auto* area = ui::node(canvas, "TopSafeArea", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    rectOf(area)->stretch();
    area->addComponent<TopBannerSafeArea>();
    return area;
}

// A header or footer bar that slides in from beyond the screen edge.
GameObject* bar(GameObject* parent, const std::string& name, float anchorY, glm::vec2 pivot, float startY, float height) {
    // anchorY 1 is the top edge and 0 the bottom, with startY measured from there to the pivot. A
    // header 100 high with a centred pivot at startY 80 has its lower edge 30 above the screen, so
    // it starts out of sight. At startY -50 the same bar rests fully on screen, which levelPanel
    // uses.
    auto* o = ui::panel(parent, name, {{0.5f, anchorY}, {0, startY}, {1240, height}});
    // Set after the panel is placed, because the same startY means a different position for
    // another pivot. A footer with its pivot on the top edge and startY -10 lies wholly below the
    // screen, whatever its height.
    rectOf(o)->pivot = pivot;
    return o;
}

// A gentle endless pulse for the buttons that want attention, switched on by the menu entrance.
void pulse(GameObject* o) {
    // The scale goes from 1 to 1.08 at 0.6 s and back to 1 at 1.2 s. The first and last keys are
    // equal, so the loop restarts without a jump.
    auto* a = o->addComponent<engine::Animator>();
    engine::AnimationClip clip("Pulse", engine::WrapMode::Loop);
    clip.track("", engine::AnimProperty::UiScale, {{0.0f, {1, 1, 1}}, {0.6f, {1.08f, 1.08f, 1}}, {1.2f, {1, 1, 1}}});
    a->addState(std::move(clip));
    // Runs on unscaled time, so a changed or stopped game clock does not slow the pulse.
    a->unscaledTime = true;
    // Starts disabled because the clip writes the same scale that the entrance grows from zero.
    // Running from the start, it would show the button at full size before its entrance.
    a->setEnabled(false);
}

// Gives back two things: the box as the return value and its number label through `text`, which
// must point to a valid variable because it is written without a check.
GameObject* coinBox(GameObject* parent, const std::string& name, const Place& place, engine::Text** text,
                    const std::string& textName) {
    // The label is 70 narrower than the box and shifted 20 to the right. In a box 240 wide it runs
    // from 55 to 225, which leaves the left end free for the coin.
    auto* box = ui::panel(parent, name, place);
    ui::image(box, "CoinIcon", {{0.0f, 0.5f}, {14, 0}, {40, 40}}, palette::gold, "coin");
    *text = ui::label(box, textName, {{0.5f, 0.5f}, {20, 0}, {place.size.x - 70, place.size.y}}, "0", 30, true);
    return box;
}

// A dialog: full-screen dimming root canvas with a centred slate panel.
GameObject* dialog(engine::Scene& scene, const std::string& name, int sortOrder, glm::vec2 size, const std::string& title,
                   GameObject** panelOut) {
    // Callers keep the returned root to open and close the dialog and put their content into the
    // panel written through `panelOut`, which must not be null. The sort order decides which of
    // two open dialogs lies on top.
    auto* root = ui::canvas(scene, name, sortOrder);
    root->addComponent<engine::Image>()->color = palette::dim;
    auto* p = ui::panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, size});
    ui::label(p, "Title", {{0.5f, 1.0f}, {0, -20}, {size.x - 40, 60}}, title, 40, true);
    // Hidden from the start; the callers go on adding content to the panel while the root is
    // inactive, and whoever opens the dialog activates this root.
    root->setActive(false);
    *panelOut = p;
    return root;
}

// The working set that the builders below share. It lives on the stack of buildMainMenuScene and
// is gone when the scene is built, so click handlers copy the pointers they need out of it and
// must not capture the Menu itself by reference.
struct Menu {
    engine::Scene* scene = nullptr;
    // The builders store the screens they make in this controller's fields, and later builders
    // read them back. That makes the order of the builder calls significant.
    MainMenuScript* mms = nullptr;
    // Receives the rects of the bars, cards and buttons that start off screen or at zero scale.
    AnimationHandler* anim = nullptr;
    SoundManager* sound = nullptr;
    CarSelectionScript* trucks = nullptr;
    CharacterSelectionScript* drivers = nullptr;
};

// --- 3D -----------------------------------------------------------------------------------------

// An upright cylinder standing on y = 0 (the engine's lies along X, like a wheel).
engine::MeshPtr uprightCylinder(float radius, float height, engine::Color color) {
    // The matrices apply from right to left: the quarter turn about Z stands the cylinder up
    // around the origin, then the shift raises it by half its height. With a height of 1.4 the
    // shift is 0.7, and the mesh runs from y 0 to 1.4.
    auto m = std::make_shared<engine::Mesh>();
    const glm::mat4 stand = glm::translate(glm::mat4(1.0f), {0, height * 0.5f, 0}) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1});
    m->append(*engine::Mesh::cylinder(radius, height, 16, color), stand);
    // Appending adds vertices to an empty mesh, so the bounds have to be worked out again for the
    // upright shape.
    m->recalculateBounds();
    return m;
}

// Builds the arena behind the menu in two groups: the fixed scenery under mainBackground, and the
// moving trucks with their route under mmStuff, which other screens can switch by itself. Has to
// run before buildGarages, which looks up the camera made here by name.
void buildBackdrop(Menu& m) {
    auto& scene = *m.scene;
    auto& sky = engine::RenderSettings::current();
    // The current settings are shared between scenes, and the gameplay scenes write their own sky
    // and fog into them. Resetting to the defaults first keeps values that are not set below from
    // carrying over.
    sky = engine::RenderSettings{};
    sky.sky = engine::SkyKind::Dusk;
    sky.skyTop = engine::Color::rgb(60, 80, 150);
    sky.skyHorizon = engine::Color::rgb(245, 170, 110);
    sky.fogColor = engine::Color::rgb(220, 170, 130);

    auto* bg = scene.createObject("mainBackground");
    m.mms->mainBackground = bg;
    auto* sun = scene.createObject("Sun", bg);
    sun->addComponent<engine::Light>()->type = engine::LightType::Directional;
    sun->transform.setEulerAngles({50, -30, 0});
    auto* floor = shapes::solid(scene, "Floor", bg, engine::Mesh::box({120, 0.5f, 120}, 1, engine::Color::rgb(176, 134, 92)),
                                shapes::material("dirt", engine::Color::white(), "dirt", engine::Shading::Lit, 12), {0, -0.25f, 0});
    // The collider has the size of the mesh. The box is 0.5 thick and centred at y -0.25, so the
    // trucks drive on its top face at y 0.
    floor->addComponent<engine::BoxCollider>()->setSize({120, 0.5f, 120});
    const auto wall = shapes::material("concrete", engine::Color::white(), "concrete");
    const auto stripe = shapes::material("hazard", engine::Color::white(), "hazard", engine::Shading::Lit, 8);
    for (int side = 0; side < 4; ++side) {
        // Each pass turns the offset (0, 0, 60) by another quarter: side 0 stands at z 60, side 1
        // at x 60, and the other two opposite them. The same yaw turns the wall so that its long
        // face looks inward.
        const float yaw = 90.0f * float(side);
        const glm::vec3 out = engine::quatFromEuler({0, yaw, 0}) * glm::vec3(0, 0, 60);
        auto* w = shapes::solid(scene, "Wall" + std::to_string(side), bg, engine::Mesh::box({120, 3, 1.2f}, 1, engine::Color::white()),
                                wall, out + glm::vec3(0, 1.5f, 0), yaw);
        w->addComponent<engine::BoxCollider>()->setSize({120, 3, 1.2f});
        // The stripe is 0.6 high around y 2.7, so it covers the wall from 2.4 to its top at 3.0.
        // It is 0.1 thicker than the wall and sticks out 0.05 on either face, which keeps the two
        // surfaces from flickering into each other.
        shapes::solid(scene, "Stripe" + std::to_string(side), bg, engine::Mesh::box({120, 0.6f, 1.3f}, 1, engine::Color::white()),
                      stripe, out + glm::vec3(0, 2.7f, 0), yaw);
        // The factor 1.12 puts the stand's centre 67.2 from the middle. With a depth of 8 it
        // begins at 63.2, clear of the wall, whose outer face is at 60.6.
        shapes::solid(scene, "Stand" + std::to_string(side), bg, engine::Mesh::box({110, 6, 8}, 1, engine::Color::rgb(90, 90, 100)),
                      shapes::material("crowd", engine::Color::white(), "crowd0", engine::Shading::Lit, 10),
                      out * 1.12f + glm::vec3(0, 3, 0), yaw);
    }
    const auto drum = shapes::material("drum", engine::Color::rgb(200, 40, 30));
    const auto crate = shapes::material("crate", engine::Color::white(), "wood");
    for (int i = 0; i < 6; ++i) {
        // 1.05 radians is about 60 degrees, so six steps go once round the circle. Drums use (sin,
        // cos) at radius 35 and crates (cos, sin) at radius 22: for i = 1 the crate lands near
        // (10.9, 19.1), turned by 20 degrees.
        const float a = float(i) * 1.05f;
        shapes::solid(scene, "Drum" + std::to_string(i), bg, uprightCylinder(0.6f, 1.4f, engine::Color::white()), drum,
                      {std::sin(a) * 35, 0, std::cos(a) * 35});
        shapes::solid(scene, "Crate" + std::to_string(i), bg, engine::Mesh::box({1.6f, 1.6f, 1.6f}, 1, engine::Color::white()), crate,
                      {std::cos(a) * 22, 0.8f, std::sin(a) * 22}, 20.0f * float(i));
    }

    // Three trucks roam the arena on a loop under the driving AI; the camera cycles through them.
    auto* stuff = scene.createObject("mmStuff");
    // The controller keeps this parent so that the route and the trucks can be switched as one;
    // the handlers of the driver garage and the mode cards turn it on again.
    m.mms->mmStuff = stuff;
    auto* route = scene.createObject("Route", stuff)->addComponent<vehicle::WaypointRoute>();
    for (int i = 0; i < 12; ++i) {
        // Twelve points, 30 degrees apart, on a circle of radius 38. Point 0 is at z 38 and point
        // 3 at x 38, so the loop runs from the +Z side towards +X.
        const float a = 2.0f * 3.14159265f * float(i) / 12.0f;
        route->points.push_back({std::sin(a) * 38.0f, 0, std::cos(a) * 38.0f});
    }
    std::vector<engine::Transform*> trucks;
    for (int i = 0; i < 3; ++i) {
        // The trucks start a third of a circle apart, at the places of route points 0, 4 and 8.
        // Adding 90 degrees to the angle turns the truck along the circle in the direction in
        // which the route's points follow each other; without it the truck would face outwards.
        const float a = 2.0f * 3.14159265f * float(i) / 3.0f;
        auto* root = scene.createObject("BackdropTruck" + std::to_string(i), stuff);
        root->transform.setPosition({std::sin(a) * 38.0f, 1.2f, std::cos(a) * 38.0f});
        root->transform.setEulerAngles({0, glm::degrees(a) + 90.0f, 0});
        // Doubling the index picks looks 0, 2 and 4, so the three trucks differ. The Opponent role
        // is asked for because the parts used below include a driving AI.
        auto parts = vehicle::TruckModels::build(*root, vehicle::TruckModels::playerLook(i * 2), vehicle::TruckRole::Opponent);
        // Written after the build, so that this is the tag the root ends up with.
        root->tag = "Untagged";
        // Hides the parent and with it the bar's whole group, not just the bar itself. Both
        // pointers are checked because a truck may come without a bar, or with one that has no
        // parent.
        if (parts.healthBar && parts.healthBar->parent()) parts.healthBar->parent()->setActive(false);
        if (parts.ai) parts.ai->route = route;
        if (parts.controller) {
            parts.controller->canControl = true;
            parts.controller->engineVolume = 0.2f;
            // GetSoundStatus returns true when sound is switched off, as the captions in
            // buildSettingsCorner show, hence the negation. The value is read once, while the
            // scene is built.
            parts.controller->audioEnabled = !Constant::GetSoundStatus();
        }
        root->addComponent<MainMenu3D>();
        // Collected for the camera and for the links between the trucks, which can be set only
        // when the three roots exist.
        trucks.push_back(&root->transform);
    }

    // The name matters: buildGarages finds this object by it, and the garages switch the camera
    // off and on through that pointer.
    auto* cam = scene.createObject("mainMenuCamera");
    cam->tag = "MainCamera";
    cam->addComponent<engine::Camera>()->fieldOfView = 55.0f;
    cam->transform.setPosition({0, 22, -48});
    cam->transform.lookAt({0, 0, 0});
    auto* follow = cam->addComponent<SmoothFollowMainMenu>();
    // The camera gets the whole list to choose from. The extra target is the second truck, so the
    // list must hold at least two entries by this point.
    follow->target = trucks;
    follow->extraTarget = trucks[1];
    // Links the trucks in a ring: 0 to 1, 1 to 2, and the remainder brings 2 back to 0. This needs
    // a loop of its own because a truck's successor does not exist yet while the truck is being
    // built.
    for (size_t i = 0; i < trucks.size(); ++i)
        trucks[i]->gameObject().getComponent<MainMenu3D>()->AnotherCar = &trucks[(i + 1) % trucks.size()]->gameObject();
}

// A garage stage: floor, back wall with its roller door, spot lights, the container of models (child i
// is model i) and the garage camera.
struct Stage {
    GameObject* root;
    GameObject* stuff;
    GameObject* container;
    GameObject* camera;
    GameObject* turntable;
};

// The turntable shows the model three-quarters from the front, turning slowly, with its name over it.
void showOnTurntable(const Stage& stage, GameObject* canvas, const std::string& labelName, std::vector<std::string> names,
                     float startYaw) {
    // Puts the turntable script on the stage's root and gives it the container, the disc and the
    // names, where names[i] belongs to container child i. The garage's interface has to be built
    // first, because the name label goes into its canvas.
    auto* show = stage.root->addComponent<GarageTurntable>();
    show->container = stage.container;
    show->platform = stage.turntable;
    show->names = std::move(names);
    show->startYaw = startYaw;
    // Under the header, so it moves down with it below the top banner.
    GameObject* top = canvas->find("TopSafeArea");
    // Placed 128 below the top of the safe area, under a header 100 high. A canvas without that
    // area still gets the label, directly under its own top edge.
    show->nameLabel = ui::label(top ? top : canvas, labelName, {{0.5f, 1.0f}, {0, -128}, {620, 60}}, "", 42, true);
}

Stage buildStage(engine::Scene& scene, const std::string& rootName, const std::string& stuffName,
                 const std::string& containerName, const std::string& cameraName, const std::string& slotPrefix,
                 glm::vec3 at, const std::function<void(GameObject&, int)>& buildModel) {
    // Builds one garage around the point `at`. The solid shapes are given offsets without `at`,
    // since their parent already stands there, while the lights and the camera set world positions
    // and have to add it. The model slots come from `buildModel`, so trucks and drivers share the
    // same stage.
    Stage s;
    s.root = scene.createObject(rootName);
    s.root->transform.setPosition(at);
    s.stuff = scene.createObject(stuffName, s.root);
    shapes::solid(scene, "Floor", s.stuff, engine::Mesh::box({30, 0.4f, 30}, 1, engine::Color::rgb(70, 72, 78)),
                  shapes::material("garageFloor", engine::Color::white(), "concrete", engine::Shading::Lit, 4), {0, -0.2f, 0});
    shapes::solid(scene, "RollerDoor", s.stuff, engine::Mesh::box({14, 8, 0.4f}, 1, engine::Color::white()),
                  shapes::material("door", engine::Color::rgb(160, 165, 175), "metal", engine::Shading::Lit, 3), {0, 4, 9});
    // A calm platform: a dark plinth, a steel disc that turns with the model, a thin warm rim.
    shapes::solid(scene, "Plinth", s.stuff, uprightCylinder(5.6f, 0.18f, engine::Color::rgb(38, 40, 46)),
                  shapes::material("plinth", engine::Color::white()), {0, 0, 0});
    // The discs are stacked to show as steps. The plinth's top is at 0.18 and the turntable's at
    // 0.3. The rim spans 0.1 to 0.22 and is 0.08 wider than the turntable, so a thin ring of it
    // shows above the plinth. As a child of the turntable it turns with it.
    s.turntable = shapes::solid(scene, "Turntable", s.stuff, uprightCylinder(5.0f, 0.3f, engine::Color::rgb(92, 96, 104)),
                                shapes::material("turntable", engine::Color::white()), {0, 0, 0});
    shapes::solid(scene, "Rim", s.turntable, uprightCylinder(5.08f, 0.12f, engine::Color::rgb(165, 88, 32)),
                  shapes::material("turntableRim", engine::Color::white()), {0, 0.1f, 0});
    // One spot on either side in front of the model, aimed at the stage's centre. In the truck
    // garage the first one stands at (394, 9, -4).
    for (float x : {-6.0f, 6.0f}) {
        auto* spot = scene.createObject("Spot", s.stuff);
        auto* light = spot->addComponent<engine::Light>();
        light->type = engine::LightType::Spot;
        light->range = 25;
        light->intensity = 1.15f;
        light->color = engine::Color::rgb(255, 236, 200);
        spot->transform.setPosition(at + glm::vec3(x, 9, -4));
        spot->transform.lookAt(at);
    }
    s.container = scene.createObject(containerName, s.root);
    // The slots are created in order, so child i of the container holds model i; prices, stats and
    // names use the same index. The callback receives an empty slot object and fills it.
    for (int i = 0; i < 5; ++i) buildModel(*scene.createObject(slotPrefix + std::to_string(i), s.container), i);
    s.camera = scene.createObject(cameraName, s.root);
    s.camera->addComponent<engine::Camera>()->fieldOfView = 45.0f;
    // In front of the model and to its left, raised and looking at a point 1.5 above the floor,
    // with the roller door at z 9 behind the model.
    s.camera->transform.setPosition(at + glm::vec3(-7, 5, -12));
    s.camera->transform.lookAt(at + glm::vec3(0, 1.5f, 0));
    // Switched off separately from the root: activating the garage does not by itself turn its
    // camera on, so that has to be done through the camera pointer handed to the garage script.
    s.camera->setActive(false);
    s.root->setActive(false);
    return s;
}

// --- the main panel -----------------------------------------------------------------------------

void buildMainPanel(Menu& m) {
    // Fills the first screen: header, coins, logo, play button and footer. The later builders need
    // the canvas stored here, as the settings gear is added to it and the daily bonus button is
    // looked up in it.
    auto* c = ui::canvas(*m.scene, "menuCanvas", 10);
    m.mms->menuCanvas = c;

    auto* top = belowTopBanner(c);
    auto* header = bar(top, "MenuHeader", 1.0f, {0.5f, 0.5f}, 80, 100);
    m.anim->MenuHeader = rectOf(header);
    ui::label(header, "Title", {{0.0f, 0.5f}, {40, 0}, {520, 80}}, "BRAKESTORM", 44, true, engine::TextAlign::MiddleLeft);

    // The box lies past the right edge: its centre is 260 beyond the edge and half its width is
    // 120, so its left side is 140 outside until the entrance brings it in. The centred pivot on
    // the next line is what this sum relies on.
    auto* coins = coinBox(top, "Coins", {{1.0f, 1.0f}, {260, -50}, {240, 64}}, &m.mms->CoinsText, "CoinsText");
    rectOf(coins)->pivot = {0.5f, 0.5f};
    m.mms->Coins = coins;
    // Shares the label that coinBox has just written into CoinsText, as the handler does below.
    // Read before that call, the pointer would still be unset.
    m.mms->StoreCash = m.mms->CoinsText;
    m.anim->Coins = rectOf(coins);
    m.anim->coinsText = m.mms->CoinsText;
    m.anim->coinsSwitch = {120, 260, 410, 580, 760, 930};

    auto* logo = ui::label(c, "Logo", {{0.5f, 0.68f}, {0, 0}, {900, 140}}, "BRAKESTORM", 96, true);
    logo->gameObject().setActive(false);
    m.anim->Logo = &logo->gameObject();
    ui::label(&logo->gameObject(), "Tagline", {{0.5f, 0.0f}, {0, -10}, {900, 50}}, "Big wheels. Bigger wrecks.", 30);

    auto* play = ui::node(c, "play", {{0.5f, 0.36f}, {0, 0}, {360, 120}});
    m.mms->play = play;
    auto* playBtn = growingButton(play, "PlayBtn", {{0.5f, 0.5f}, {0, 0}, {340, 110}}, "PLAY", ButtonStyle::Primary,
                                  [mms = m.mms] { mms->Play(); });
    m.anim->PlayBtn = rectOf(playBtn);
    // Uses the same object whose rect went to the handler on the line before, since the entrance
    // and the pulse both act on its scale.
    pulse(&playBtn->gameObject());
    // Below the Play button, so that keyboard focus starts on Play.
    buildCrossPromoIcon(c, {{1.0f, 0.5f}, {-110, -150}, {170, 230}});

    auto* footer = bar(c, "MenuFooter", 0.0f, {0.5f, 0.5f}, -80, 100);
    m.anim->MenuFooter = rectOf(footer);
    auto* mms = m.mms;
    // Captures by reference because it is called only inside this function. The click handlers
    // passed to it outlive the function, which is why they copy `mms`. The buttons are 190 wide
    // and their centres 210 apart, which leaves gaps of 20.
    auto footerButton = [&](const std::string& name, float x, const std::string& caption, ButtonStyle style,
                            std::function<void()> fn) {
        return growingButton(footer, name, {{0.5f, 0.5f}, {x, 0}, {190, 72}}, caption, style, std::move(fn));
    };
    m.anim->SettingsBtn = rectOf(footerButton("SettingsBtn", -480, "SETTINGS", ButtonStyle::Secondary, [mms] { mms->OnSettingPresssed(); }));
    m.anim->RateusBtn = rectOf(footerButton("RateusBtn", -270, "RATE US", ButtonStyle::Secondary, [mms] { mms->RateUsPressed(); }));
    m.anim->MoregamesBtn = rectOf(footerButton("MoregamesBtn", -60, "MORE GAMES", ButtonStyle::Secondary, [mms] { mms->MoregamesPressed(); }));
    // Has no handler yet, because the dialog it opens is built later. buildBonuses finds this
    // button by its name and adds the listener there.
    auto* daily = footerButton("DailybonusBtn", 150, "DAILY BONUS", ButtonStyle::Primary, {});
    m.anim->DailybonusBtn = rectOf(daily);
    pulse(&daily->gameObject());
    // A plain button without the zero scale, so it needs no entrance of its own and arrives with
    // the footer. VideoOfferButton sits on the same object as the button it looks after.
    ui::button(footer, "showRewardedVideo", {{0.5f, 0.5f}, {420, 0}, {250, 72}}, "FREE COINS", ButtonStyle::Primary,
               [mms] { mms->showRewardedVideo(); })
        ->gameObject()
        .addComponent<VideoOfferButton>();

    auto* cash = ui::panel(c, "cashAnimation", {{0.5f, 0.55f}, {0, 0}, {300, 90}});
    ui::image(cash, "CoinIcon", {{0.0f, 0.5f}, {20, 0}, {56, 56}}, palette::gold, "coin");
    // The figure is fixed text. The reward itself is granted elsewhere, so the two have to be
    // changed together.
    ui::label(cash, "Amount", {{0.5f, 0.5f}, {30, 0}, {200, 80}}, "+500", 44, true)->color = palette::gold;
    cash->setActive(false);
    m.mms->cashAnimation = cash;

    auto* toast = ui::panel(c, "storeToast", {{0.5f, 0.0f}, {0, 150}, {560, 64}});
    ui::label(toast, "Text", {{0.5f, 0.5f}, {0, 0}, {540, 60}}, "", 28, true);
    toast->setActive(false);
    m.mms->storeToast = toast;
}

// --- the garages --------------------------------------------------------------------------------

struct GarageUi {
    // The parts that are named or wired differently in the two garages. buildGarageUi returns
    // them, and buildGarages stores them in the right script and adds the listeners for GO and
    // BACK.
    GameObject* canvas;
    GameObject* unlockThis;
    GameObject* goButton;
    GameObject* back;
};

// The interface of one garage; the two garages share it and differ in names, titles and prices.
GarageUi buildGarageUi(Menu& m, GarageScript& g, const std::string& canvasName, const std::string& title,
                       const std::string& unlockName, const std::string& statsName, const std::string& headerName,
                       const std::string& footerName, const char* statNames[3]) {
    // Fills the fields that both scripts inherit from GarageScript and leaves the rest to the
    // caller through the returned struct. The handlers hold `g` by reference, so it must be a
    // component that lives as long as these buttons, not a temporary.
    GarageUi ui;
    ui.canvas = ui::canvas(*m.scene, canvasName, 10);
    auto* c = ui.canvas;

    // With the pivot on the top edge and a start of 140, a header 100 high has its lower edge 40
    // above the screen until it slides in.
    auto* header = bar(belowTopBanner(c), headerName, 1.0f, {0.5f, 1.0f}, 140, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {560, 80}}, title, 40, true);
    ui::button(header, "Home", {{0.0f, 0.5f}, {30, 0}, {150, 64}}, "HOME", ButtonStyle::Secondary, [&g] { g.Home(); });
    // Back beside Home, in the header, so the banner above never pushes it onto the stats.
    ui.back = &onBackKey(growingButton(header, "BackButton", {{0.0f, 0.5f}, {200, 0}, {150, 64}}, "BACK", ButtonStyle::Secondary, {}))
                   ->gameObject();
    // Exists because coinBox needs somewhere to write its label. The garage script is given the
    // box and not this pointer.
    engine::Text* coinsText = nullptr;
    g.EarnedCoins = coinBox(header, "EarnedCoins", {{1.0f, 0.5f}, {-20, 0}, {240, 64}}, &coinsText, "Text");

    // The pivot is on the top edge, so a start of -10 keeps the full 225 of height below the
    // screen.
    auto* footer = bar(c, footerName, 0.0f, {0.5f, 1.0f}, -10, 225);
    g.left_button = &ui::button(footer, "left_button", {{0.0f, 0.5f}, {40, 20}, {110, 110}}, "", ButtonStyle::Icon, [&g] { g.moveLeft(); })->gameObject();
    // The picture covers much of the button; taking it out of the pointer hits leaves the button
    // to receive them.
    ui::image(g.left_button, "Arrow", {{0.5f, 0.5f}, {0, 0}, {70, 70}}, palette::text, "arrow_left")->raycastTarget = false;
    g.rightbutton = &ui::button(footer, "rightbutton", {{1.0f, 0.5f}, {-40, 20}, {110, 110}}, "", ButtonStyle::Icon, [&g] { g.moveRight(); })->gameObject();
    ui::image(g.rightbutton, "Arrow", {{0.5f, 0.5f}, {0, 0}, {70, 70}}, palette::text, "arrow_right")->raycastTarget = false;

    // Price and unlock button share the middle of the footer. Both are handed over as objects, so
    // the script can show or hide them with the model on display.
    g.Prices = ui::panel(footer, "Prices", {{0.5f, 0.5f}, {-150, 40}, {240, 70}});
    ui::image(g.Prices, "CoinIcon", {{0.0f, 0.5f}, {14, 0}, {40, 40}}, palette::gold, "coin");
    ui::label(g.Prices, "Text", {{0.5f, 0.5f}, {20, 0}, {170, 70}}, "0", 32, true);
    ui.unlockThis = &ui::button(footer, unlockName, {{0.5f, 0.5f}, {130, 40}, {260, 80}}, "UNLOCK", ButtonStyle::Primary,
                                [&g] { g.UnlockThisTruck(); })->gameObject();
    ui::button(footer, "ShowRewardedVideoToEarnCoins", {{0.5f, 0.0f}, {0, 20}, {330, 60}}, "+500 COINS (VIDEO)",
               ButtonStyle::Secondary, [&g] { g.ShowRewardedVideoToEarnCoins(); })
        ->gameObject()
        .addComponent<VideoOfferButton>();

    auto* stats = ui::panel(c, statsName, {{0.0f, 0.5f}, {30, 20}, {400, 230}});
    // Starts invisible like the growing buttons. buildGarages passes this rect to the handler by
    // looking the panel up under `statsName`.
    rectOf(stats)->scale = {0, 0};
    ui::label(stats, "Title", {{0.5f, 1.0f}, {0, -10}, {300, 40}}, "STATS", 28, true);
    // Addresses of the script's fields, so that the loop can store the bars it creates. The order
    // must match `statNames` and the rows of the stat tables: acceleration, health, speed.
    engine::Image** fills[3] = {&g.acclFiller, &g.Healthfiller, &g.speedFiller};
    // Labels get a column of their own, wide enough for the longest ("Acceleration"), the bars the rest.
    for (int i = 0; i < 3; ++i) {
        // The rows are 55 apart: y is -70, -125 and -180 in a panel 230 high. The middle bar, i =
        // 1, gets the other colour.
        const float y = -70.0f - 55.0f * float(i);
        ui::label(stats, std::string(statNames[i]) + "Label", {{0.0f, 1.0f}, {18, y}, {160, 40}}, statNames[i], 22, false,
                  engine::TextAlign::MiddleLeft);
        *fills[i] = ui::bar(stats, statNames[i], {{1.0f, 1.0f}, {-18, y}, {180, 26}}, i == 1 ? palette::good : palette::primary);
    }

    g.unlockdialog = ui::panel(c, "unlockdialog", {{0.5f, 0.55f}, {0, 0}, {300, 90}});
    ui::image(g.unlockdialog, "Padlock", {{0.0f, 0.5f}, {20, 0}, {56, 56}}, palette::text, "padlock");
    ui::label(g.unlockdialog, "Text", {{0.5f, 0.5f}, {30, 0}, {200, 80}}, "LOCKED", 36, true);
    g.unlockdialog->setActive(false);

    ui.goButton = &growingButton(c, "goButton", {{1.0f, 0.5f}, {-40, 60}, {220, 100}}, "GO", ButtonStyle::Primary, {})->gameObject();
    // The script keeps the button as well as the caller: here it is something to show or hide,
    // while buildGarages attaches what it does.
    g.goButton = ui.goButton;

    GameObject* msg = nullptr;
    // A full-screen layer inside the garage's canvas, so it closes together with the garage. The
    // handler below copies the two pointers it uses and does not go through `g`.
    g.notEnoughMoney = ui::screen(c, "notEnoughMoney", true);
    msg = ui::panel(g.notEnoughMoney, "Panel", {{0.5f, 0.5f}, {0, 0}, {560, 260}});
    ui::label(msg, "Text", {{0.5f, 0.65f}, {0, 0}, {500, 90}}, "Not enough coins!", 36, true);
    auto* notEnough = g.notEnoughMoney;
    auto* sound = m.sound;
    onBackKey(ui::button(msg, "Close", {{0.5f, 0.0f}, {0, 30}, {200, 64}}, "OK", ButtonStyle::Primary, [notEnough, sound] {
        sound->PlaySound(0);
        notEnough->setActive(false);
    }));
    g.notEnoughMoney->setActive(false);

    g.loadingScreenObject = ui::screen(c, "loadingScreenObject", true);
    ui::label(g.loadingScreenObject, "Text", {{0.5f, 0.5f}, {0, 0}, {600, 90}}, "LOADING", 48, true);
    g.loadingScreenObject->setActive(false);

    g.MMS = m.mms;
    // The canvas is not a child of the stage's root, so switching the root does not switch it.
    // Handlers that enter or leave a garage have to deal with both.
    c->setActive(false);
    return ui;
}

// Builds the truck garage first, because the driver garage takes over its camera and canvas for
// the way back. The listeners of GO and BACK come last, when both garages exist, followed by the
// rects for the animation handler.
void buildGarages(Menu& m) {
    auto& scene = *m.scene;
    // The names serve twice: as captions and as the names of the bars, with "Label" added for the
    // caption objects.
    const char* truckStats[3] = {"Acceleration", "Armour", "TopSpeed"};
    const char* driverStats[3] = {"Reflexes", "Grit", "Nerve"};

    auto truckStage = buildStage(scene, "VehicleSelection", "CarSelectionStuff", "CarContainer", "CarSelectionCamera",
                                 "Truck", kTruckGarageAt, [](GameObject& slot, int i) {
                                     vehicle::TruckModels::build(slot, vehicle::TruckModels::playerLook(i), vehicle::TruckRole::Showcase);
                                 });
    // The script sits on the stage's root, so switching off its own object switches off the whole
    // garage with its models. The driver garage's handlers below use exactly that.
    auto* trucks = truckStage.root->addComponent<CarSelectionScript>();
    m.trucks = trucks;
    trucks->CarContainer = truckStage.container;
    trucks->CarSelectionStuff = truckStage.stuff;
    trucks->CarSelectionCamera = truckStage.camera;
    // Returns the camera that buildBackdrop made, so the backdrop must be built already. The
    // driver garage's GO handler takes the same pointer from here to bring the backdrop back into
    // view.
    trucks->mainMenuCamera = scene.findByName("mainMenuCamera");
    // Prices and bars come from the catalogue in the same order as the truck looks, so index i has
    // to mean the same truck in the catalogue and in the models.
    trucks->VehiclePrices.assign(TruckCatalog::prices().begin(), TruckCatalog::prices().end());
    // The bars show what the truck really is on the road.
    for (const auto& b : TruckCatalog::bars()) trucks->vehicleStat.push_back({b.acceleration, b.armour, b.topSpeed});
    auto truckUi = buildGarageUi(m, *trucks, "CarSelectionCanvas", "CHOOSE YOUR TRUCK", "UnlockThisCarButton",
                                 "StatsCarSelection", "CarSelectionHeader", "CarSelectionFooter", truckStats);
    trucks->CarSelectionCanvas = truckUi.canvas;
    trucks->UnlockThisCarButton = truckUi.unlockThis;
    std::vector<std::string> truckNames, driverNames;
    // The lists are as long as the model tables say, while buildStage makes five slots; changing a
    // number of models means changing that loop too.
    for (int i = 0; i < vehicle::TruckModels::kPlayerTrucks; ++i) truckNames.push_back(vehicle::TruckModels::playerLook(i).name);
    for (int i = 0; i < vehicle::TruckModels::kDrivers; ++i) driverNames.push_back(vehicle::TruckModels::driverName(i));
    showOnTurntable(truckStage, truckUi.canvas, "TruckName", truckNames, 245.0f);
    // Despite the field's name, the screen stored here is the main panel's canvas.
    trucks->LevelSelectionCanvas = m.mms->menuCanvas;
    m.mms->VehicleSelection = truckStage.root;
    m.mms->carSelectionCanvas = truckUi.canvas;

    auto driverStage = buildStage(scene, "CharSelectionScreen", "CharSelectionStuff", "CharContainer", "CharSelectionCamera",
                                  "Driver", kDriverGarageAt, [](GameObject& slot, int i) {
                                      vehicle::TruckModels::buildDriver(slot, i);
                                      // Enlarges the slot and not the driver's parts, so the
                                      // figure fills a stage that is sized for trucks.
                                      slot.transform.localScale = glm::vec3(2.2f);
                                  });
    auto* drivers = driverStage.root->addComponent<CharacterSelectionScript>();
    m.drivers = drivers;
    drivers->CharContainer = driverStage.container;
    drivers->CharSelectionStuff = driverStage.stuff;
    drivers->CharSelectionCamera = driverStage.camera;
    // The truck garage's camera and canvas, which the driver garage needs to switch between the
    // two views.
    drivers->CarSelectionCam = truckStage.camera;
    drivers->CarSelectionCanvas = truckUi.canvas;
    drivers->CharacterPrices.assign(std::begin(kDriverPrices), std::end(kDriverPrices));
    drivers->vehicleStat.assign(std::begin(kDriverStats), std::end(kDriverStats));
    auto driverUi = buildGarageUi(m, *drivers, "CharSelectionCanvas", "CHOOSE YOUR DRIVER", "UnlockThisCharrButton",
                                  "StatsCharSelection", "CharSelectionHeader", "CharSelectionFooter", driverStats);
    drivers->CharSelectionCanvas = driverUi.canvas;
    drivers->UnlockThisCharrButton = driverUi.unlockThis;
    showOnTurntable(driverStage, driverUi.canvas, "DriverName", driverNames, 185.0f);
    m.mms->CharSelectionScreen = driverStage.root;

    auto* mms = m.mms;
    // Truck garage: go opens the driver garage; back returns to the main panel.
    truckUi.goButton->getComponent<engine::Button>()->addListener([mms] { mms->ShowCharacterSelection(); });
    // The garage script steps back first, then the menu controller unloads the garage. The order
    // is kept because the script works on the garage's own objects.
    truckUi.back->getComponent<engine::Button>()->addListener([trucks, mms] {
        trucks->BackButton();
        mms->UnLoadVehicleSelection();
    });
    // Driver garage: go opens the mode cards over the backdrop; back returns to the truck garage.
    auto* menuCamera = trucks->mainMenuCamera;
    // Clears the driver garage away first, its canvas and then its root, and turns the backdrop's
    // camera and trucks on again before the mode screen opens. Without the camera there would be
    // no backdrop behind the cards.
    driverUi.goButton->getComponent<engine::Button>()->addListener([mms, drivers, menuCamera, canvas = driverUi.canvas] {
        canvas->setActive(false);
        drivers->gameObject().setActive(false);
        menuCamera->setActive(true);
        mms->mmStuff->setActive(true);
        mms->ShowModSelection();
    });
    // The script runs its own step while the garage is still active; then this garage's root goes
    // off and the truck garage's root comes on, so the two stages are not shown together.
    driverUi.back->getComponent<engine::Button>()->addListener([drivers, mms] {
        drivers->BackButton();
        drivers->gameObject().setActive(false);
        mms->VehicleSelection->setActive(true);
    });

    // Looked up by the names given to buildGarageUi above. A name changed in one place only would
    // leave the handler with a null rect, because rectOf passes the failed lookup on.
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

// --- modes and levels ---------------------------------------------------------------------------

GameObject* modeCard(GameObject* parent, const std::string& name, float anchorX, glm::vec2 start, const std::string& title,
                     const std::string& line, engine::Color color, const std::string& icon, std::function<void()> fn) {
    // Makes a card out of a button with an empty caption, so the whole area reacts to a click. The
    // band and icon ignore pointer hits, and `start` is where the card waits before its entrance.
    auto* b = ui::button(parent, name, {{anchorX, 0.5f}, start, {340, 400}}, "", ButtonStyle::Icon, std::move(fn));
    // Centres the pivot so that `start` is the distance from the anchor to the card's middle. The
    // stunt card at (0, -700) then has its top 500 below the centre of the screen, outside a
    // height of 720.
    rectOf(b)->pivot = {0.5f, 0.5f};
    auto* o = &b->gameObject();
    ui::image(o, "Band", {{0.5f, 1.0f}, {0, -10}, {320, 150}}, color)->raycastTarget = false;
    ui::image(o, "Icon", {{0.5f, 1.0f}, {0, -35}, {100, 100}}, palette::text, icon)->raycastTarget = false;
    ui::label(o, "Title", {{0.5f, 0.5f}, {0, -10}, {320, 60}}, title, 36, true);
    ui::label(o, "Line", {{0.5f, 0.0f}, {0, 70}, {300, 90}}, line, 22);
    return o;
}

void buildModeCards(Menu& m) {
    auto* c = ui::canvas(*m.scene, "ModsSelectionScreen", 20);
    m.mms->ModsSelectionScreen = c;
    auto* mms = m.mms;
    auto* header = bar(belowTopBanner(c), "ModHeader", 1.0f, {0.5f, 0.5f}, 80, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, "SELECT MODE", 40, true);
    auto* footer = bar(c, "ModFooter", 0.0f, {0.5f, 0.5f}, -80, 100);
    auto* sound = m.sound;
    // Returns to the main panel without going through the garages: the mode screen closes, and the
    // trucks and the menu canvas come on. The fields are read when the button is clicked, so
    // screens stored later are found too.
    auto* back = onBackKey(growingButton(footer, "ModBackBtn", {{0.0f, 0.5f}, {30, 0}, {170, 64}}, "BACK", ButtonStyle::Secondary,
                                         [mms, sound] {
                                             sound->PlaySound(0);
                                             mms->ModsSelectionScreen->setActive(false);
                                             mms->mmStuff->setActive(true);
                                             mms->menuCanvas->setActive(true);
                                         }));
    rectOf(back)->pivot = {0.0f, 0.5f};
    // The cards' resting places: arena on the left, stunt in the middle, the third mode on the right.
    auto* arena = modeCard(c, "ArenaModCard", 860.0f / 1280.0f, {500, 0}, "ARENA", "Wreck every truck in 30 arena levels",
                           palette::danger, "truck_icon", [mms] { mms->ShowLevelSelection(); });
    auto* stunt = modeCard(c, "StuntModCard", 0.5f, {0, -700}, "STUNT", "Jump and race to the finish", palette::secondary,
                           "flag", [mms] { mms->ShowLevelSelectionStunt(); });
    // The card stays clickable, but its handler opens a notice and no level screen. That dialog is
    // built further down, so the handler reads the controller's field at click time.
    auto* whirl = modeCard(c, "WhirlPoolCard", 420.0f / 1280.0f, {-900, 0}, "WHIRLPOOL", "A new mode is on its way",
                           palette::muted, "padlock", [mms, sound] {
                               sound->PlaySound(0);
                               mms->EpisodeWhirlPoolMod->setActive(true);
                           });
    // Locked until the mode exists: a padlock and a badge across the card.
    auto* badge = ui::panel(whirl, "ComingSoonBadge", {{0.5f, 1.0f}, {0, -170}, {260, 52}});
    badge->getComponent<engine::Image>()->color = palette::gold;
    // The badge lies across the card; without this it could catch the clicks that should open the
    // notice.
    badge->getComponent<engine::Image>()->raycastTarget = false;
    ui::label(badge, "Text", {{0.5f, 0.5f}, {0, 0}, {250, 48}}, "COMING SOON", 26, true)->color = palette::panel;
    m.anim->ModHeader = rectOf(header);
    m.anim->ModFooter = rectOf(footer);
    m.anim->ModBackBtn = rectOf(back);
    m.anim->ArenaModCard = rectOf(arena);
    m.anim->StuntModCard = rectOf(stunt);
    m.anim->WhirlPoolCard = rectOf(whirl);
    c->setActive(false);

    GameObject* panel = nullptr;
    // Sort order 40 puts the notice above the mode screen at 20, so the cards stay visible but
    // dimmed behind it.
    auto* soon = dialog(*m.scene, "EpisodeWhirlPoolMod", 40, {560, 300}, "WHIRLPOOL", &panel);
    ui::label(panel, "Text", {{0.5f, 0.55f}, {0, 0}, {500, 80}}, "Coming soon!", 34);
    onBackKey(ui::button(panel, "Close", {{0.5f, 0.0f}, {0, 30}, {200, 64}}, "OK", ButtonStyle::Primary, [soon, sound] {
        sound->PlaySound(0);
        soon->setActive(false);
    }));
    m.mms->EpisodeWhirlPoolMod = soon;
}

// A grid of ten level buttons (its first ten children) with optional lock overlays above them.
GameObject* levelGrid(Menu& m, GameObject* parent, const std::string& name, int firstLevel, bool locks) {
    // Builds one page of ten levels, numbered from `firstLevel`. With `locks` set, a second set of
    // ten buttons covers the first; the three arena pages use it, while the stunt page does not.
    auto* grid = ui::node(parent, name, {{0.5f, 0.5f}, {0, -10}, {900, 320}});
    grid->addComponent<levelContainer>();
    // Five columns 180 apart and two rows 170 apart. Index 0 is at (-360, 80) and index 4 at (360,
    // 80); index 7 is column 2 of the second row, at (0, -90).
    auto cell = [](int i) { return glm::vec2(-360.0f + 180.0f * float(i % 5), 80.0f - 170.0f * float(i / 5)); };
    // The level buttons are finished before the first lock is added. Mixing the two loops would
    // break the rule that the first ten children are the levels, and a lock could end up under its
    // neighbour.
    for (int i = 0; i < 10; ++i) {
        auto* b = ui::button(grid, "Level" + std::to_string(i + 1), {{0.5f, 0.5f}, cell(i), {150, 130}}, "", ButtonStyle::Primary, {});
        auto* lbc = b->gameObject().addComponent<LevelButtonController>();
        // The object's name counts from 1 on every page, but the controller gets the real level:
        // on the page that starts at 11, "Level3" opens level 13.
        lbc->level = firstLevel + i;
        lbc->IsSmallLevel = locks;
        lbc->menu = m.mms;
        lbc->LevelText = ui::label(&b->gameObject(), "LevelText", {{0.5f, 0.5f}, {0, 8}, {140, 80}}, std::to_string(firstLevel + i), 48, true);
        auto* padlock = ui::image(&b->gameObject(), "lockImg", {{1.0f, 0.0f}, {-8, 8}, {40, 40}}, palette::text, "padlock");
        padlock->raycastTarget = false;
        lbc->lockImg = &padlock->gameObject();
        // Added afterwards because the handler needs the controller, and the controller is
        // attached to the button itself.
        b->addListener([lbc] { lbc->OnPlayPressed(); });
    }
    if (locks)
        for (int i = 0; i < 10; ++i) {
            // Takes the same cell and size as the level button with the same index, and as a later
            // child it lies above it. While it is shown, a click reaches the lock and not the
            // level.
            auto* lock = ui::button(grid, "Lock" + std::to_string(i + 1), {{0.5f, 0.5f}, cell(i), {150, 130}}, "", ButtonStyle::Muted, {});
            // A dimming cover; the button's own padlock shows through it.
            lock->targetGraphic->color = palette::dim.withAlpha(0.45f);
            auto* lbc = lock->gameObject().addComponent<LockedButtonController>();
            // Must be the same number as on the button underneath, since the lock decides by it
            // whether to stay.
            lbc->level = firstLevel + i;
            lbc->IsSmallLevel = true;
            lbc->menu = m.mms;
            lock->addListener([lbc] { lbc->OnLockedPressed(); });
        }
    return grid;
}

GameObject* levelPanel(Menu& m, const std::string& name, const std::string& title, int firstLevel, bool locks) {
    auto* c = ui::canvas(*m.scene, name, 20);
    // This header starts in its resting place: with a centred pivot at -50 its upper edge meets
    // the top of the area. It is not handed to the animation handler, so it must not start off
    // screen like the others.
    auto* header = bar(belowTopBanner(c), "Header", 1.0f, {0.5f, 0.5f}, -50, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, title, 40, true);
    levelGrid(m, c, "LevelGrid", firstLevel, locks);
    auto* mms = m.mms;
    onBackKey(ui::button(c, "OnBackPressed", {{0.0f, 0.0f}, {30, 30}, {170, 64}}, "BACK", ButtonStyle::Secondary,
                         [mms] { mms->OnBackPressed(); }));
    c->setActive(false);
    return c;
}

// Builds the episode screen and the three level pages behind it. The video button is stored in the
// controller without a handler, and buildUnlockDialog adds one, so this function has to run
// earlier.
void buildArena(Menu& m) {
    auto* mms = m.mms;
    auto* c = ui::canvas(*m.scene, "EpisodeArenaMod", 20);
    mms->EpisodeArenaMod = c;
    auto* header = bar(belowTopBanner(c), "ArenaLevelHeader", 1.0f, {0.5f, 0.5f}, 80, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, "ARENA", 40, true);
    auto* footer = bar(c, "ArenaLevelFooter", 0.0f, {0.5f, 1.0f}, -20, 115);
    auto* back = onBackKey(growingButton(footer, "BackBtn", {{0.0f, 0.5f}, {30, 0}, {170, 64}}, "BACK", ButtonStyle::Secondary,
                                         [mms] { mms->OnBackPressed(); }));
    rectOf(back)->pivot = {0.0f, 0.5f};
    auto* video = ui::button(footer, "UnlockLevelWatchVideoButton", {{1.0f, 0.5f}, {-30, 0}, {360, 70}}, "UNLOCK A LEVEL (VIDEO)",
                             ButtonStyle::Primary, {});
    // With the pivot on the right edge the button stays 30 inside the footer's right end, whatever
    // its width.
    rectOf(video)->pivot = {1.0f, 0.5f};
    mms->UnlockLevelWatchVideoButton = &video->gameObject();

    // Starts 1400 to the right. At a width of 1200 its left side is 800 from the centre, beyond
    // the 640 of a screen 1280 wide, so the cards slide in together.
    auto* content = ui::node(c, "LevelContent", {{0.5f, 0.5f}, {1400, 0}, {1200, 380}});
    const char* names[3] = {"Episode1", "Episode2", "Episode3"};
    const char* lines[3] = {"Levels 1 - 10", "Levels 11 - 20", "Levels 21 - 30"};
    // Index i ties together the name, the level range, the handler and the controller field of one
    // episode; the four arrays must keep the same order.
    std::function<void()> opens[3] = {[mms] { mms->OnEpisode1Click(); }, [mms] { mms->OnEpisode2Click(); },
                                      [mms] { mms->OnEpisode3Click(); }};
    GameObject** fields[3] = {&mms->Episode1, &mms->Episode2, &mms->Episode3};
    for (int i = 0; i < 3; ++i) {
        // The centres lie at -390, 0 and 390, and with a width of 350 there are gaps of 40 between
        // the cards.
        auto* card = ui::button(content, names[i], {{0.5f, 0.5f}, {-390.0f + 390.0f * float(i), 0}, {350, 360}}, "",
                                ButtonStyle::Icon, opens[i]);
        ui::image(&card->gameObject(), "Band", {{0.5f, 1.0f}, {0, -10}, {330, 120}},
                  i == 0 ? palette::primary : i == 1 ? palette::danger : palette::muted)->raycastTarget = false;
        ui::label(&card->gameObject(), "Title", {{0.5f, 1.0f}, {0, -40}, {330, 70}}, "EPISODE " + std::to_string(i + 1), 36, true);
        ui::label(&card->gameObject(), "Line", {{0.5f, 0.4f}, {0, 0}, {330, 60}}, lines[i], 26);
        *fields[i] = &card->gameObject();
    }
    m.anim->ArenaLevelHeader = rectOf(header);
    m.anim->ArenaLevelFooter = rectOf(footer);
    m.anim->BackBtn = rectOf(back);
    m.anim->LevelContent = rectOf(content);
    c->setActive(false);

    // The first levels 1, 11 and 21 match the ranges printed on the cards, and with ten buttons
    // per page they cover levels 1 to 30 without overlap.
    mms->EpisodeLevel1 = levelPanel(m, "EpisodeLevel1", "EPISODE 1", 1, true);
    mms->EpisodeLevel2 = levelPanel(m, "EpisodeLevel2", "EPISODE 2", 11, true);
    mms->EpisodeLevel3 = levelPanel(m, "EpisodeLevel3", "EPISODE 3", 21, true);
    // Points to the grid of the first episode's page, found by the name that levelPanel gives it.
    // The other two pages have grids of the same name, so the search starts at the page and not at
    // the scene.
    mms->AllLevels = mms->EpisodeLevel1->findDeep("LevelGrid");
}

// Like the arena's screen, but without episodes: one grid, levels 1 to 10, with no lock buttons on
// top and no video offer.
void buildStunt(Menu& m) {
    auto* mms = m.mms;
    auto* c = ui::canvas(*m.scene, "EpisodeStuntMod", 20);
    mms->EpisodeStuntMod = c;
    auto* header = bar(belowTopBanner(c), "StuntLevelHeader", 1.0f, {0.5f, 0.5f}, 80, 100);
    ui::label(header, "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, "STUNT", 40, true);
    auto* footer = bar(c, "StuntLevelFooter", 0.0f, {0.5f, 1.0f}, -20, 115);
    auto* back = onBackKey(growingButton(footer, "StuntBackBtn", {{0.0f, 0.5f}, {30, 0}, {170, 64}}, "BACK",
                                         ButtonStyle::Secondary, [mms] { mms->OnBackPressed(); }));
    rectOf(back)->pivot = {0.0f, 0.5f};
    auto* content = ui::node(c, "StuntLevelContent", {{0.5f, 0.5f}, {1400, 0}, {1000, 380}});
    // The grid is a child of the sliding content and not of the canvas, so moving the content
    // brings the ten buttons in with it.
    levelGrid(m, content, "LevelGrid", 1, false);
    m.anim->StuntLevelHeader = rectOf(header);
    m.anim->StuntLevelFooter = rectOf(footer);
    m.anim->StuntBackBtn = rectOf(back);
    m.anim->StuntLevelContent = rectOf(content);
    c->setActive(false);
}

// --- dialogs ------------------------------------------------------------------------------------

// Unlocks the next level in the open menu; then every grid and overlay looks again, so the opened
// level is playable at once.
void unlockNextLevel() {
    // Taken from the static instance at the moment of the reward, not captured when the dialog was
    // built. If no menu is open, nothing is unlocked and the function returns.
    auto* mms = MainMenuScript::instance;
    if (!mms) return;
    // The unlock comes first, because the grids and locks below read the new state when they
    // refresh.
    mms->UnlockNextLevel();
    // Walks through the scene's objects, since neither the grids nor the locks are kept in a list.
    // An object can match one of the two checks, both or neither, and most match neither.
    for (auto* o : mms->scene().objects()) {
        if (auto* grid = o->getComponent<levelContainer>()) grid->RefreshLevelIntractability();
        if (auto* lock = o->getComponent<LockedButtonController>()) lock->refreshLevel();
    }
}

// Needs the video button that buildArena stored in the controller, so it has to run after it. That
// button opens this dialog; the video starts only with the dialog's own UNLOCK.
void buildUnlockDialog(Menu& m) {
    auto* mms = m.mms;
    GameObject* panel = nullptr;
    auto* d = dialog(*m.scene, "UnlockDialog", 40, {620, 340}, "UNLOCK NEXT LEVEL", &panel);
    mms->UnlockDialog = d;
    ui::label(panel, "Text", {{0.5f, 0.58f}, {0, 0}, {560, 90}}, "Watch a short video to open the next level.", 28);
    auto* unlock = ui::button(panel, "UnlockNextLevel", {{0.5f, 0.0f}, {120, 30}, {260, 70}}, "UNLOCK", ButtonStyle::Primary, [] {
        // The video may end after the menu was left: the reward goes to the menu open by then, if any.
        MenuServices::rewardedVideo(unlockNextLevel);
    });
    // Captures nothing and reads the level when it is called, so the answer follows later unlocks.
    // Once currentLevel reaches kArenaLevels the comparison fails, and there is no further level
    // to offer.
    auto stillLocked = [] { return Constant::currentLevel < Constant::kArenaLevels; };
    unlock->gameObject().addComponent<VideoOfferButton>()->allowed = stillLocked;
    // The same condition guards the button that opens the dialog, so both offers end together.
    mms->UnlockLevelWatchVideoButton->addComponent<VideoOfferButton>()->allowed = stillLocked;
    auto* sound = m.sound;
    onBackKey(ui::button(panel, "Close", {{0.5f, 0.0f}, {-160, 30}, {200, 70}}, "LATER", ButtonStyle::Secondary, [d, sound] {
        sound->PlaySound(0);
        d->setActive(false);
    }));
    mms->UnlockLevelWatchVideoButton->getComponent<engine::Button>()->addListener([d, sound] {
        sound->PlaySound(0);
        d->setActive(true);
    });
}

// The settings corner of the main panel, bottom left above the footer and below Play (so the keyboard
// focus still starts on Play): the gear (SettingUp) opens a small panel (SettingDown) with the
// sound and music switches over the dimmed menu; its close button folds it away again.
void buildSettingsCorner(Menu& m) {
    auto* mms = m.mms;
    // Created without a handler, because what it does depends on the switches below; the listener
    // is added at the end. The button is a child of the main panel's canvas and hides with it,
    // while the small panel has a canvas of its own.
    auto* gear = ui::button(mms->menuCanvas, "SettingUp", {{0.0f, 0.0f}, {30, 130}, {84, 84}}, "", ButtonStyle::Icon);
    ui::image(&gear->gameObject(), "Icon", {{0.5f, 0.5f}, {0, 0}, {52, 52}}, palette::text, "gear")->raycastTarget = false;
    mms->SettingUp = &gear->gameObject();

    auto* corner = ui::canvas(*m.scene, "SettingDown", 28);
    mms->SettingDown = corner;
    auto* p = ui::panel(corner, "Corner", {{0.0f, 0.0f}, {30, 130}, {320, 270}});
    ui::label(p, "Title", {{0.5f, 1.0f}, {0, -12}, {300, 44}}, "QUICK SETTINGS", 26, true);
    // The captions are found through the buttons, and inactive labels have to be included: the
    // gear calls refresh while the panel is still closed.
    auto caption = [](engine::Button* b) { return b->gameObject().getComponentInChildren<engine::Text>(true); };
    auto* sound = ui::button(p, "CornerSound", {{0.5f, 1.0f}, {0, -66}, {280, 60}}, "SOUND", ButtonStyle::Secondary);
    auto* music = ui::button(p, "CornerMusic", {{0.5f, 1.0f}, {0, -134}, {280, 60}}, "MUSIC", ButtonStyle::Secondary);
    // A true status means switched off, for sound as well as for music. The two buttons are
    // captured as pointers, so copies of this function in several listeners update the same
    // captions.
    auto refresh = [sound, music, caption] {
        caption(sound)->text = Constant::GetSoundStatus() ? "SOUND: OFF" : "SOUND: ON";
        caption(music)->text = Constant::GetMusicStatus() ? "MUSIC: OFF" : "MUSIC: ON";
    };
    // Changes the setting first and then rewrites the caption; the other way round it would show
    // the old state.
    sound->addListener([mms, refresh] {
        mms->OnSoundPressed();
        refresh();
    });
    music->addListener([mms, refresh] {
        mms->OnMusicPressed();
        refresh();
    });
    onBackKey(ui::button(p, "OnSettingDownPressed", {{0.5f, 0.0f}, {0, 16}, {200, 56}}, "CLOSE", ButtonStyle::Primary,
                         [mms] { mms->OnSettingDownPressed(); }));
    // Refreshes before the panel is shown, because the settings dialog can change the same two
    // switches in the meantime. Then the panel replaces the gear, which stays hidden while the
    // panel is open.
    gear->addListener([mms, refresh] {
        refresh();
        mms->OnSettingUpPressed();
        mms->SettingDown->setActive(true);
        mms->SettingUp->setActive(false);
    });
    corner->setActive(false);
}

// Uses two canvases: a dimming one at sort order 25 and the dialog at 30. The quick settings panel
// at 28 lies between them. The controller holds both and has to switch them together.
void buildSettings(Menu& m) {
    auto* mms = m.mms;
    auto* bgCanvas = ui::canvas(*m.scene, "SettingBG", 25);
    bgCanvas->addComponent<engine::Image>()->color = palette::dim;
    bgCanvas->setActive(false);
    mms->SettingBG = bgCanvas;

    auto* c = ui::canvas(*m.scene, "Setting", 30);
    mms->Setting = c;
    auto* p = ui::panel(c, "Panel", {{0.5f, 0.5f}, {0, 0}, {560, 380}});
    ui::label(p, "Title", {{0.5f, 1.0f}, {0, -20}, {500, 60}}, "SETTINGS", 40, true);
    // Builds one row: a caption and a button that carries two overlapping pictures, ON and OFF.
    // Their objects are written into the controller's fields through `on` and `off`. The node
    // names depend on `name`, and a name other than "OnSoundPressed" gets the music names.
    auto toggle = [&](const std::string& name, float y, const std::string& caption, const std::string& icon,
                      GameObject** on, GameObject** off, std::function<void()> fn) {
        ui::label(p, caption + "Label", {{0.0f, 1.0f}, {60, y}, {200, 60}}, caption, 30, true, engine::TextAlign::MiddleLeft);
        auto* b = ui::button(p, name, {{1.0f, 1.0f}, {-60, y}, {200, 70}}, "", ButtonStyle::Icon, std::move(fn));
        auto* onIcon = ui::node(&b->gameObject(), name == "OnSoundPressed" ? "SoundON" : "MusicON", {{0.5f, 0.5f}, {0, 0}, {200, 70}});
        ui::image(onIcon, "Icon", {{0.0f, 0.5f}, {20, 0}, {44, 44}}, palette::good, icon)->raycastTarget = false;
        ui::label(onIcon, "Text", {{0.5f, 0.5f}, {25, 0}, {120, 60}}, "ON", 28, true);
        auto* offIcon = ui::node(&b->gameObject(), name == "OnSoundPressed" ? "SoundOff" : "MusicOFF", {{0.5f, 0.5f}, {0, 0}, {200, 70}});
        ui::image(offIcon, "Icon", {{0.0f, 0.5f}, {20, 0}, {44, 44}}, palette::muted, icon)->raycastTarget = false;
        ui::label(offIcon, "Text", {{0.5f, 0.5f}, {25, 0}, {120, 60}}, "OFF", 28, true);
        // A new row shows ON, without looking at the stored setting; showing the right one of the
        // two is up to the controller that holds both.
        offIcon->setActive(false);
        *on = onIcon;
        *off = offIcon;
    };
    toggle("OnSoundPressed", -120, "Sound", "speaker", &mms->SoundON, &mms->SoundOff, [mms] { mms->OnSoundPressed(); });
    toggle("OnMusicPressed", -210, "Music", "music", &mms->MusicON, &mms->MusicOFF, [mms] { mms->OnMusicPressed(); });
    // Runs two controller steps on closing: the one for this dialog, then the one that the quick
    // settings panel uses for its own close button.
    onBackKey(ui::button(p, "OnSettingBackPressed", {{0.5f, 0.0f}, {0, 30}, {220, 64}}, "CLOSE", ButtonStyle::Primary, [mms] {
        mms->OnSettingBackPressed();
        mms->OnSettingDownPressed();
    }));
    c->setActive(false);
}

// One variant of the rating dialog; the orientation manager picks the one that fits the screen.
GameObject* ratingDialog(Menu& m, GameObject* parent, const std::string& name, glm::vec2 size) {
    // Both variants come from this function and differ only in name and size. Each has its own
    // RateSystem with its own stars and submit button, so clicks in one do not touch the other's
    // objects.
    auto* mms = m.mms;
    auto* d = ui::panel(parent, name, {{0.5f, 0.5f}, {0, 0}, size});
    auto* rate = d->addComponent<RateSystem>();
    auto* box = ui::node(d, "RateUsBox", {{0.5f, 0.5f}, {0, 0}, size});
    rate->RateUsBox = box;
    rate->contentText = ui::label(box, "contentText", {{0.5f, 1.0f}, {0, -30}, {size.x - 40, 60}}, "", 34);
    auto* stars = ui::node(box, "Stars", {{0.5f, 0.55f}, {0, 0}, {450, 90}});
    rate->Stars = stars;
    for (int i = 1; i <= 5; ++i) {
        // The handler gets `i` by value, which gives the stars the numbers 1 to 5. They are placed
        // 92 apart at a width of 84, from x 0 to 368.
        auto* b = ui::button(stars, "Star" + std::to_string(i), {{0.0f, 0.5f}, {float(i - 1) * 92.0f, 0}, {84, 84}}, "",
                             ButtonStyle::Icon, [rate, i] { rate->starCliked(i); });
        b->targetGraphic->sprite = "star";
        // Removes the rounding that belongs to a rectangular button, so the star picture is drawn
        // with its own outline.
        b->targetGraphic->cornerRadius = 0;
    }
    auto* submit = ui::button(box, "RateUsSubmit", {{0.5f, 0.0f}, {0, 110}, {220, 64}}, "SUBMIT", ButtonStyle::Primary,
                              [rate] { rate->RateUsSubmit(); });
    // Hidden at first; the script holds the object and can bring it up once there is a rating to
    // send.
    submit->gameObject().setActive(false);
    rate->SubmitButton = &submit->gameObject();
    // A sibling of RateUsBox, so the script can hide the questions and show the thanks. The two
    // buttons below also belong to the dialog itself and stay when the box is hidden.
    auto* thanks = ui::node(d, "ThanksBox", {{0.5f, 0.5f}, {0, 40}, size});
    ui::label(thanks, "Text", {{0.5f, 0.5f}, {0, 0}, {size.x - 40, 80}}, "Thank you for rating!", 34, true);
    thanks->setActive(false);
    rate->ThanksBox = thanks;
    ui::button(d, "RateUs", {{0.5f, 0.0f}, {120, 25}, {210, 64}}, "STORE PAGE", ButtonStyle::Secondary, [mms] {
        mms->RateUs();
        mms->OnSettingDownPressed();
    });
    onBackKey(ui::button(d, "RateUsLater", {{0.5f, 0.0f}, {-120, 25}, {210, 64}}, "LATER", ButtonStyle::Muted, [mms] {
        mms->RateUsLater();
        mms->OnSettingDownPressed();
    }));
    d->setActive(false);
    return d;
}

// Both variants are children of one canvas and start hidden. Opening the canvas is not enough to
// show a dialog: the manager on it has to activate one of the two.
void buildRateUs(Menu& m) {
    auto* c = ui::canvas(*m.scene, "rateUs", 30);
    m.mms->rateUs = c;
    auto* orientation = c->addComponent<RateUsOrientationManager>();
    orientation->LandscapeDialog = ratingDialog(m, c, "LandscapeDialog", {640, 420});
    orientation->PortraitDialog = ratingDialog(m, c, "PortraitDialog", {520, 560});
    c->setActive(false);
}

// Builds the welcome bonus, the daily bonus and the level-up dialog. Needs the main panel, whose
// daily bonus button is wired here, and must be done before the dialog queue is filled. `panel` is
// reused: each call of dialog points it to the new dialog's panel, so content has to be added
// before the next call.
void buildBonuses(Menu& m) {
    auto* mms = m.mms;
    auto* sound = m.sound;
    GameObject* panel = nullptr;
    // Over the daily bonus: a first run collects the welcome bonus first.
    auto* welcome = dialog(*m.scene, "WelcomeBonus", 36, {620, 360}, "WELCOME BONUS", &panel);
    mms->WelcomeBonus = welcome;
    ui::image(panel, "CoinIcon", {{0.5f, 0.55f}, {-110, 0}, {80, 80}}, palette::gold, "coin");
    // Fixed text, while the coins are paid by WelcomeBonusCollect, which is given no amount; a new
    // sum has to be entered in both places.
    ui::label(panel, "Amount", {{0.5f, 0.55f}, {40, 0}, {260, 90}}, "+1000", 56, true)->color = palette::gold;
    // Its one button is its close: Back collects too.
    onBackKey(ui::button(panel, "WelcomeBonusCollect", {{0.5f, 0.0f}, {0, 30}, {260, 72}}, "COLLECT", ButtonStyle::Primary,
                         [mms, welcome] {
                             mms->WelcomeBonusCollect();
                             welcome->setActive(false);
                         }));

    auto* daily = dialog(*m.scene, "dailyBonusUIObject", 35, {1120, 420}, "DAILY BONUS", &panel);
    // Sits on an object of its own and not on the dialog, so closing the dialog does not switch
    // the component off.
    auto* bonus = m.scene->createObject("DailyBonus")->addComponent<DailyBonus>();
    bonus->dailyBonusUIObject = daily;
    struct Slot {
        DailyBonus::BonusType type;
        int coins;
    };
    // The position in this table is the day, counted from 0. The truck on the fourth day has no
    // coins, and its slot shows the word TRUCK instead of the 0.
    const Slot slots[7] = {{DailyBonus::BonusType::Coins, 250},  {DailyBonus::BonusType::Coins, 500},
                           {DailyBonus::BonusType::Coins, 750},  {DailyBonus::BonusType::truck, 0},
                           {DailyBonus::BonusType::Coins, 1000}, {DailyBonus::BonusType::Coins, 1500},
                           {DailyBonus::BonusType::Coins, 2500}};
    for (int i = 0; i < 7; ++i) {
        // The centres are 155 apart and symmetrical: -465 for day 1, 0 for day 4 and 465 for day
        // 7. With a width of 140 the row reaches 535 to either side and fits the panel, which
        // reaches 560.
        auto* b = ui::button(panel, "Bonus" + std::to_string(i), {{0.5f, 0.5f}, {-465.0f + 155.0f * float(i), 0}, {140, 190}}, "",
                             ButtonStyle::Primary, [bonus, i] { bonus->GiveBonus(i); });
        // All seven start out not clickable; DailyBonus gets the buttons in its list and decides
        // which one can be collected.
        b->interactable = false;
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
        // Appended in the order of the loop, so entry i is the slot whose handler calls
        // GiveBonus(i).
        bonus->dailyBonuses.push_back({slots[i].type, slots[i].coins, b});
    }
    onBackKey(ui::button(panel, "Close", {{0.5f, 0.0f}, {0, 25}, {200, 64}}, "CLOSE", ButtonStyle::Secondary, [daily, sound] {
        sound->PlaySound(0);
        daily->setActive(false);
    }));
    // Completes the footer button that buildMainPanel left without a handler. The result of the
    // lookup is used unchecked, so the button's name there and here must stay the same.
    mms->menuCanvas->findDeep("DailybonusBtn")->getComponent<engine::Button>()->addListener([daily, sound] {
        sound->PlaySound(0);
        daily->setActive(true);
    });

    auto* levelUp = dialog(*m.scene, "LevelupDialog", 35, {520, 300}, "LEVEL UP!", &panel);
    mms->LevelupDialog = levelUp;
    onBackKey(ui::button(panel, "CloseLevelUpDialog", {{0.5f, 0.0f}, {0, 30}, {200, 64}}, "OK", ButtonStyle::Primary,
                         [mms] { mms->CloseLevelUpDialog(); }));
}

} // namespace

// Builds the menu around two components that come first, the menu controller and the animation
// handler, because every builder stores its objects in them. The order of the builders follows
// what they read: the backdrop before the garages, the main panel before the settings corner and
// the bonuses, and the arena before the unlock dialog.
void buildMainMenuScene(engine::Scene& scene) {
    Menu m;
    m.scene = &scene;
    // Created before the screens, because several click handlers copy this pointer when they are
    // built.
    m.sound = SoundManager::createIn(scene);
    scene.createObject("TimeManagement")->addComponent<TimeManagement>();
    // The handler wakes before the menu controller, which starts the main panel's entrance.
    m.anim = scene.createObject("AnimationHandler")->addComponent<AnimationHandler>();
    auto* controller = scene.createObject("MainMenuScript");
    m.mms = controller->addComponent<MainMenuScript>();

    auto* music = scene.createObject("MenuMusic");
    auto* source = music->addComponent<engine::AudioSource>();
    source->clip = SoundBank::clip("menuMusic");
    source->loop = true;
    source->volume = 0.8f;
    // Keeps the menu music playing while the audio listener is paused.
    source->ignoreListenerPause = true;
    m.mms->MenuMusic = music;

    buildBackdrop(m);
    buildMainPanel(m);
    buildGarages(m);
    buildModeCards(m);
    buildArena(m);
    buildStunt(m);
    buildUnlockDialog(m);
    buildSettings(m);
    buildSettingsCorner(m);
    buildRateUs(m);
    buildBonuses(m);
    // The game's own privacy notice, above every panel until the player accepts.
    auto* consent = buildConsentNotice(ui::canvas(scene, "ConsentCanvas", 60));
    // A first start brings the notice, the welcome bonus and the daily bonus: one after the other.
    auto* queue = scene.createObject("DialogQueue")->addComponent<DialogQueue>();
    // The order of the list is the order of the dialogs. The last two come from buildBonuses, and
    // the daily one is found by its object name, so the queue is filled at the very end.
    queue->dialogs = {consent->getComponent<ConsentScript>()->consentDailouge, m.mms->WelcomeBonus,
                      scene.findByName("dailyBonusUIObject")};
}

} // namespace game
