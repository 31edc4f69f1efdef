#include "OffscreenFixture.hpp"

#include "engine/backend/desktop/GpuMeshCache.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Gui.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

using namespace engine;

namespace {
// Vertex colours are white, so the material's colour decides the look; an empty texture name
// leaves the box untextured. boxMesh() makes a new mesh for each call, so a test can edit one
// object's mesh without changing another's.
GameObject* solid(Scene& s, const std::string& name, glm::vec3 pos, glm::vec3 size, Color c, std::string texture = {}) {
    auto* o = s.createObject(name);
    o->transform.localPosition = pos;
    o->addComponent<MeshFilter>()->mesh = boxMesh(size, Color::white());
    auto mat = std::make_shared<Material>();
    mat->color = c;
    mat->texture = std::move(texture);
    o->addComponent<MeshRenderer>()->material = mat;
    return o;
}

Camera* camera(Scene& s, glm::vec3 pos, glm::vec3 lookAt) {
    auto* o = s.createObject("MainCamera");
    o->tag = "MainCamera";
    // The position is set before lookAt(), because the direction to the target depends on where
    // the camera stands.
    o->transform.localPosition = pos;
    o->transform.lookAt(lookAt);
    return o->addComponent<Camera>();
}

// Compares one 0..255 channel; a difference of exactly `tol` still passes.
bool near(int a, int b, int tol = 40) { return std::abs(a - b) <= tol; }
} // namespace

using Renderer = OffscreenFixture;

TEST_F(Renderer, SkyFloorAndBoxLandWhereTheCameraLooks) {
    load([](Scene& s) {
        RenderSettings::current().fog = false;
        solid(s, "Floor", {0, -0.5f, 0}, {200, 1, 200}, Color::rgb(150, 110, 70));
        // The floor's top is at y 0 (centre -0.5, height 1) and the box spans y 0 to 2, so it
        // stands on the floor. The camera aims at the box's centre, which puts the box in the
        // middle of the picture.
        solid(s, "Truck", {0, 1, 0}, {2, 2, 2}, Color::rgb(220, 30, 30));
        camera(s, {0, 3, -8}, {0, 1, 0});
    });
    frames(2);
    auto sky = probe(0.5f, 0.05f);
    EXPECT_GT(sky.b, sky.r) << "day sky is blue at the top";
    auto floor = probe(0.5f, 0.95f);
    EXPECT_GT(floor.r, floor.b + 20) << "brown floor below";
    auto truck = probe(0.5f, 0.55f);
    EXPECT_GT(truck.r, 100);
    EXPECT_LT(truck.g, 60) << "the red box sits in the middle";
}

TEST_F(Renderer, NightSkyIsDarkAndFogTakesTheDistance) {
    load([](Scene& s) {
        auto& rs = RenderSettings::current();
        rs.sky = SkyKind::Night;
        rs.skyTop = Color::rgb(5, 10, 30);
        rs.skyHorizon = Color::rgb(20, 30, 60);
        rs.fog = true;
        rs.fogColor = Color::rgb(200, 0, 200);
        rs.fogStart = 1;
        rs.fogEnd = 10;
        // The wall's near face is at z 59.5, 64.5 units from the camera and far past fogEnd at 10,
        // so its green must be replaced entirely by the fog colour.
        solid(s, "FarWall", {0, 0, 60}, {40, 40, 1}, Color::rgb(0, 255, 0));
        // The camera looks level from y 20, the height of the wall's top edge, so the middle probe
        // falls right at that edge. Moving either one can turn the probe into a sky reading.
        camera(s, {0, 20, -5}, {0, 20, 10});
    });
    frames(2);
    auto wall = probe(0.5f, 0.5f);
    EXPECT_TRUE(near(wall.r, 200) && near(wall.g, 0) && near(wall.b, 200)) << wall.r << "," << wall.g << "," << wall.b;
    auto sky = probe(0.5f, 0.02f);
    // The sky colours sum to 45 at the top and 110 at the horizon, the fog colour to 400. Staying
    // below 150 therefore also shows that the fog has not covered the top of the sky.
    EXPECT_LT(sky.r + sky.g + sky.b, 150) << "the night sky is dark";
}
// Each compiled variant costs a software rasteriser megabytes, so only those drawn are built.
TEST_F(Renderer, OnlyTheProgramVariantsAFrameDrawsAreCompiled) {
    load([](Scene& s) {
        solid(s, "Plain", {0, 1, 0}, {2, 2, 2}, Color::rgb(220, 30, 30));
        camera(s, {0, 3, -8}, {0, 1, 0});
    });
    frames(2);
    EXPECT_EQ(window_->meshProgramVariants(), 1u) << "vertex-coloured only";
    // The second scene loads into the same window, so the count carries on: the plain box reuses
    // the first variant and the textured crate adds one.
    load([](Scene& s) {
        solid(s, "Plain", {-2, 1, 0}, {2, 2, 2}, Color::rgb(220, 30, 30));
        solid(s, "Crate", {2, 1, 0}, {2, 2, 2}, Color::white(), "wood");
        camera(s, {0, 3, -8}, {0, 1, 0});
    });
    frames(2);
    EXPECT_EQ(window_->meshProgramVariants(), 2u) << "and the textured one";
    // Looking along +z, +x is on the right of the picture, so the box at x -2 is probed left of
    // the middle and the crate at x 2 right of it.
    auto plain = probe(0.35f, 0.55f), crate = probe(0.65f, 0.55f);
    EXPECT_LT(plain.g, 60) << "the red box";
    EXPECT_GT(crate.g, 60) << "the wooden crate, drawn by the textured variant";
}

// A floodlight that stays put is baked into the ground light once and throws a pool on the floor; a
// lamp that moves every frame stays dynamic and is never baked.
TEST_F(Renderer, EachKindOfSkyDrawsItsOwnLightTowardsTheSun) {
    // Level with a sun just over the horizon, a little to the side of the view: dusk warms that side,
    // day only brightens it, night keeps it dark.
    auto towardsSun = [&](SkyKind kind) {
        load([kind](Scene& s) {
            auto& rs = RenderSettings::current();
            rs.sky = kind;
            rs.fog = false;
            // An even grey makes red minus blue zero where the sun adds nothing, so a departure
            // from 90 comes from the sun's light in the sky.
            rs.skyTop = rs.skyHorizon = Color::rgb(90, 90, 90);
            rs.sunColor = Color::rgb(255, 255, 255);
            // The vector points the way the light travels, so the sun stands ahead at +z, about
            // half a degree up. The camera's aim rises by the same 1 in 100, which puts the sun in
            // the middle of the picture.
            rs.sunDirection = glm::normalize(glm::vec3(0, -0.01f, -1));
            camera(s, {0, 0, 0}, {0, 1, 100});
        });
        frames(2);
        // A tenth of the picture's width to the right of the sun, so the reading is of the glow
        // around it.
        return probe(0.6f, 0.5f);
    };
    Rgb day = towardsSun(SkyKind::Day), dusk = towardsSun(SkyKind::Dusk), night = towardsSun(SkyKind::Night);
    // Red minus blue measures warmth: dusk must exceed day by more than 40 levels, however bright
    // the two are.
    EXPECT_GT(dusk.r - dusk.b, day.r - day.b + 40) << "dusk " << dusk.r << "," << dusk.g << "," << dusk.b;
    EXPECT_GT(day.r + day.g + day.b, night.r + night.g + night.b + 30) << "the day sun's halo";
    EXPECT_LT(std::abs(night.r - 90) + std::abs(night.b - 90), 20) << "no sun at night";
}

// Clouds drift over the day and dusk skies (from the sky's noise picture) and not over the night's:
// much of a band of sky looking up is far brighter than its darkest only where there are clouds.
TEST_F(Renderer, DayAndDuskSkiesHaveCloudsAndTheNightNone) {
    auto spread = [&](SkyKind kind) {
        load([kind](Scene& s) {
            auto& rs = RenderSettings::current();
            rs.sky = kind;
            rs.fog = false;
            rs.skyTop = rs.skyHorizon = Color::rgb(60, 90, 160);
            rs.sunDirection = glm::normalize(glm::vec3(0, -1, 0.2f));
            camera(s, {0, 0, 0}, {0, 40, 100});
        });
        frames(2);
        std::vector<int> reds;
        for (int i = 0; i < 64; ++i)
            for (float fy : {0.2f, 0.5f, 0.8f}) reds.push_back(probe(float(i) / 64.0f, fy).r);
        // The share of the band well above its darkest: clouds, or the rare star.
        int darkest = *std::min_element(reds.begin(), reds.end());
        return double(std::count_if(reds.begin(), reds.end(), [&](int r) { return r > darkest + 30; })) / double(reds.size());
    };
    EXPECT_GT(spread(SkyKind::Day), 0.15);
    EXPECT_GT(spread(SkyKind::Dusk), 0.15);
    EXPECT_LT(spread(SkyKind::Night), 0.05);
}

TEST_F(Renderer, AStillSpotLightThrowsABakedPoolAndAMovingLampStaysDynamic) {
    Light* moving = nullptr;
    load([&](Scene& s) {
        auto& rs = RenderSettings::current();
        rs.sky = SkyKind::Night;
        rs.fog = false;
        rs.ambient = Color::rgb(20, 20, 24);
        // With a black sun and a dim ambient, a bright patch on the floor can only come from a
        // lamp.
        rs.sunColor = Color::rgb(0, 0, 0);
        solid(s, "Floor", {0, -0.5f, 0}, {200, 1, 200}, Color::rgb(200, 200, 200), "white");
        auto* tower = s.createObject("Floodlight");
        tower->transform.localPosition = {0, 20, 0};
        // The 0.01 keeps the direction from being exactly vertical, where it would be parallel to
        // the up axis and leave the sideways direction undefined.
        tower->transform.lookAt({0, 0, 0.01f});
        auto* spot = tower->addComponent<Light>();
        spot->type = LightType::Spot;
        spot->spotAngle = 40.0f;
        spot->range = 40.0f;
        spot->intensity = 2.0f;
        auto* lamp = s.createObject("Lamp");
        // Far from the floodlight and with a range of 5, the lamp adds nothing to the pool
        // measured below.
        lamp->transform.localPosition = {60, 3, 60};
        moving = lamp->addComponent<Light>();
        moving->range = 5.0f;
        camera(s, {0, 40, -30}, {0, 0, 0});
    });
    // The lamp moves before each frame, ten times in all. If each move caused a new bake, the
    // count would grow with the frames instead of stopping at 2.
    for (int i = 0; i < 10; ++i) {
        moving->transform().localPosition.x += 0.5f;
        frames(1);
    }
    EXPECT_EQ(window_->groundLightBakes(), 2) << "both baked at first sight, then the floodlight alone once the lamp moved";
    // The moving lamp is the one dynamic light; the floodlight has left that count because its
    // light is in the bake.
    EXPECT_EQ(window_->dynamicLights(), 1u);
    auto pool = probe(0.5f, 0.5f), outside = probe(0.05f, 0.5f);
    EXPECT_GT(pool.r, outside.r + 80) << pool.r << " in the pool, " << outside.r << " outside it";
}

TEST_F(Renderer, RearViewCameraDrawsMirroredInItsCorner) {
    load([](Scene& s) {
        RenderSettings::current().fog = false;
        // Left half green, right half blue, seen head-on.
        solid(s, "Left", {-2.5f, 0, 5}, {5, 10, 1}, Color::rgb(0, 200, 0));
        // The two walls are 5 wide and centred at x -2.5 and 2.5, so they meet at x 0, straight
        // ahead of both cameras.
        solid(s, "Right", {2.5f, 0, 5}, {5, 10, 1}, Color::rgb(0, 0, 220));
        auto* main = camera(s, {0, 0, -1}, {0, 0, 5});
        main->clearToSky = false;
        main->background = Color::rgb(255, 255, 255);
        auto* rear = s.createObject("BackCamera");
        // Same place as the main camera, and with no rotation it also looks along +z. The
        // mirroring is then the one thing that can swap the colours.
        rear->transform.localPosition = {0, 0, -1};
        auto* cam = rear->addComponent<Camera>();
        // The higher depth draws after the main camera, so the small picture lies over the large
        // one.
        cam->depth = 1;
        // Left, bottom, width and height, with y counted up. The picture spans 0.35 to 0.65 across
        // and 0.05 to 0.25 from the top, so probes at y 0.15 cross its middle, 0.46 and 0.54 fall
        // on either side of its centre line, and 0.3 is outside.
        cam->viewport = {0.35f, 0.75f, 0.3f, 0.2f};
        cam->mirror = true;
        cam->clearToSky = false;
    });
    frames(2);
    auto mainLeft = probe(0.2f, 0.5f), mainRight = probe(0.8f, 0.5f);
    // A colour counts as green when it leads the other channels by more than 50, which tolerates
    // shading that an exact match would not.
    auto green = [](Rgb c) { return c.g > 80 && c.g > c.b + 50 && c.g > c.r + 50; };
    auto blue = [](Rgb c) { return c.b > 80 && c.b > c.g + 50 && c.b > c.r + 50; };
    EXPECT_TRUE(green(mainLeft));
    EXPECT_TRUE(blue(mainRight));
    // The picture-in-picture at the top centre is mirrored: green shows on its right.
    auto pipLeft = probe(0.46f, 0.15f), pipRight = probe(0.54f, 0.15f);
    EXPECT_TRUE(blue(pipLeft)) << pipLeft.r << "," << pipLeft.g << "," << pipLeft.b;
    EXPECT_TRUE(green(pipRight)) << pipRight.r << "," << pipRight.g << "," << pipRight.b;
    auto outside = probe(0.3f, 0.15f);
    EXPECT_TRUE(green(outside)) << "outside its viewport the main picture stays";
}

TEST_F(Renderer, TheNearFaceOfAClosedBoxShowsInPlainAndMirroredViews) {
    load([](Scene& s) {
        RenderSettings::current().fog = false;
        auto* o = solid(s, "Crate", {0, 0, 5}, {3, 3, 3}, Color::white());
        // The mesh belongs to this crate alone and is recoloured before the first frame draws it.
        // The white material lets the vertex colours through.
        auto mesh = o->getComponent<MeshFilter>()->mesh;
        // Near face (normal -z) green, far face (+z) red: skipping the wrong faces would show red.
        for (size_t i = 0; i < mesh->vertices.size(); ++i)
            mesh->colors[i] = mesh->normals[i].z < -0.5f ? Color::rgb(0, 220, 0)
                              : mesh->normals[i].z > 0.5f ? Color::rgb(220, 0, 0) : Color::rgb(0, 0, 220);
        auto* main = camera(s, {0, 0, 0}, {0, 0, 5});
        main->clearToSky = false;
        auto* rear = s.createObject("BackCamera");
        auto* cam = rear->addComponent<Camera>();
        cam->depth = 1;
        // The bottom left quarter by width and height; its centre is 0.125 across and 0.125 up,
        // which probe() takes as 0.875 from the top.
        cam->viewport = {0.0f, 0.0f, 0.25f, 0.25f};
        // Mirroring reverses the winding of triangles on screen. If face skipping did not reverse
        // with it, the near face would vanish here and the red far one would show.
        cam->mirror = true;
        cam->clearToSky = false;
    });
    frames(2);
    for (auto c : {probe(0.5f, 0.5f), probe(0.125f, 0.875f)}) {
        EXPECT_GT(c.g, 60) << c.r << "," << c.g << "," << c.b;
        EXPECT_LT(c.r, 40) << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(Renderer, ACameraHiddenUnderAFullScreenOneIsNotDrawn) {
    Camera* cutscene = nullptr;
    load([&](Scene& s) {
        solid(s, "Truck", {0, 1, 5}, {2, 2, 2}, Color::rgb(220, 30, 30));
        camera(s, {0, 3, -8}, {0, 1, 0});
        // Stands where the main camera stands and covers the whole picture. Both have the truck in
        // view, so either camera alone should cost the same number of draw calls.
        auto* o = s.createObject("CutsceneCamera");
        o->transform.localPosition = {0, 3, -8};
        cutscene = o->addComponent<Camera>();
        cutscene->depth = 1;
    });
    frames(2);
    // Counted with both cameras enabled. Had the hidden one been drawn as well, this would be
    // higher than the count with the main camera alone.
    int both = window_->lastDrawCalls();
    cutscene->setEnabled(false);
    frames(2);
    EXPECT_EQ(window_->lastDrawCalls(), both) << "the covered main camera cost nothing while the cut scene ran";
}

TEST_F(Renderer, ABoxHiddenShownOrDestroyedBetweenFramesIsDrawnOnlyWhileShown) {
    GameObject* truck = nullptr;
    load([&](Scene& s) {
        RenderSettings::current().fog = false;
        truck = solid(s, "Truck", {0, 1, 0}, {2, 2, 2}, Color::rgb(220, 30, 30));
        camera(s, {0, 3, -8}, {0, 1, 0});
    });
    // There is no floor in this scene, so once the box is gone the probe reads the sky behind it.
    auto red = [&] {
        auto c = probe(0.5f, 0.55f);
        return c.r > 100 && c.g < 60;
    };
    frames(2);
    EXPECT_TRUE(red());
    truck->setActive(false);
    // A single frame follows the change, so hiding or showing must take effect in the very next
    // picture.
    frames(1);
    EXPECT_FALSE(red());
    truck->setActive(true);
    frames(1);
    EXPECT_TRUE(red());
    truck->getComponent<MeshRenderer>()->setEnabled(false);
    frames(1);
    EXPECT_FALSE(red());
    // The renderer is switched back on first, so that the box's absence in the next frame is due
    // to destroy() and not to the disabled component. The pointer is not used after this.
    truck->getComponent<MeshRenderer>()->setEnabled(true);
    destroy(truck);
    frames(1);
    EXPECT_FALSE(red());
}

TEST_F(Renderer, StillMeshesUploadOnceAndDentsUploadAgain) {
    GameObject* truck = nullptr;
    load([&](Scene& s) {
        solid(s, "Floor", {0, -0.5f, 0}, {50, 1, 50}, Color::rgb(150, 110, 70));
        truck = solid(s, "Truck", {0, 1, 0}, {2, 2, 2}, Color::rgb(220, 30, 30));
        camera(s, {0, 3, -8}, {0, 1, 0});
    });
    frames(3);
    // The test does not fix how many uploads the first frames take; it fixes that five more frames
    // add none.
    long settled = window_->meshUploads();
    frames(5);
    EXPECT_EQ(window_->meshUploads(), settled);
    auto mesh = truck->getComponent<MeshFilter>()->mesh;
    mesh->vertices[0].y += 0.3f;
    // The vertices are written directly, so this call is what tells the renderer that the GPU's
    // copy is out of date.
    mesh->markDirty();
    frames(2);
    // Two frames, one upload: the dented mesh is sent once, and the unchanged floor is not sent
    // again.
    EXPECT_EQ(window_->meshUploads(), settled + 1);
}

TEST_F(Renderer, InterfaceFillsAndGuiCommandsDrawOverTheWorld) {
    struct Blip : Component {
        void onGUI() override {
            gui::setColor({1, 1, 0, 1});
            // GUI rectangles count y down from the top, unlike the canvas. This one spans 1180 to
            // 1240 across and 620 to 680 down, so the probe at 1210, 650 hits its centre.
            gui::drawTexture({1180, 620, 60, 60}, gui::texture("white"));
        }
    };
    load([](Scene& s) {
        auto* canvas = s.createObject("HUD");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->stretch();
        auto* bar = s.createObject("Health", canvas);
        // Anchored to the top left corner and moved 20 in and 20 down, the bar spans 20 to 60 from
        // the top; the probes at 40 run along its middle.
        bar->addComponent<RectTransform>()->place({0, 1}, {20, -20}, {400, 40});
        auto* img = bar->addComponent<Image>();
        img->color = Color::rgb(0, 220, 0);
        img->filled = true;
        img->fillAmount = 0.5f;
        s.createObject("Radar")->addComponent<Blip>();
    });
    frames(2);
    // The bar spans 20..420 of 1280 across; half filled it ends at 220.
    auto filled = probe(100 / 1280.0f, 40 / 720.0f), empty = probe(320 / 1280.0f, 40 / 720.0f);
    EXPECT_GT(filled.g, 180);
    EXPECT_LT(empty.g, 100);
    auto blip = probe(1210 / 1280.0f, 650 / 720.0f);
    EXPECT_GT(blip.r, 200);
    EXPECT_GT(blip.g, 200);
    EXPECT_LT(blip.b, 60);
}

TEST_F(Renderer, TheWorldAndTheInterfaceShowAtEveryRenderScaleAndAfterSwitching) {
    // Captures nothing, so the same scene can be rebuilt in each window that the loop opens.
    auto build = [](Scene& s) {
        RenderSettings::current().fog = false;
        solid(s, "Floor", {0, -0.5f, 0}, {200, 1, 200}, Color::rgb(150, 110, 70));
        solid(s, "Truck", {0, 1, 0}, {2, 2, 2}, Color::rgb(220, 30, 30));
        camera(s, {0, 3, -8}, {0, 1, 0});
        auto* canvas = s.createObject("HUD");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->stretch();
        auto* panel = s.createObject("Panel", canvas);
        panel->addComponent<RectTransform>()->place({0, 1}, {20, -20}, {200, 60});
        panel->addComponent<Image>()->color = Color::rgb(0, 220, 0);
    };
    // Full size draws the world straight into the frame where the window has a depth buffer (by
    // default only where a GPU may answer), through a picture of its own where it has none; smaller
    // pictures are scaled up into it. From one to another and back, every frame shows the whole
    // picture with the interface over it.
    struct Case {
        const char* preset;
        bool fullSize;
    };
    // Read from the window that SetUp() opened, before the loop replaces it. It decides whether
    // "Very High" is expected to count as full size.
    const bool software = window_->softwareRenderer();
    for (bool windowDepth : {false, true}) {
        SCOPED_TRACE(windowDepth ? "a window with a depth buffer" : "a window without one");
        DesktopOptions o;
        o.windowDepth = windowDepth;
        // open() resets the runtime and swaps the window, so the scene has to be loaded again
        // after it.
        ASSERT_TRUE(open(o));
        load(build);
        // Starting and ending at "High" covers leaving full size and coming back to it; "Low" to
        // "Very Low" covers a switch between two reduced sizes.
        for (Case c : {Case{"High", true}, Case{"Low", false}, Case{"Very Low", false}, Case{"Very High", software}, Case{"High", true}}) {
            const auto& list = QualitySettings::presets();
            // Presets are looked up by name because setLevel() takes an index; reordering the list
            // does not break the test.
            auto it = std::find_if(list.begin(), list.end(), [&](const QualityPreset& p) { return p.name == c.preset; });
            ASSERT_NE(it, list.end()) << c.preset;
            QualitySettings::setLevel(int(it - list.begin()), true);
            frames(2);
            SCOPED_TRACE(c.preset);
            // Both conditions are needed: a full-size picture in a window without depth still goes
            // through a picture of its own.
            EXPECT_EQ(window_->sceneDrawsIntoFrame(), c.fullSize && windowDepth);
            // The panel spans 20 to 220 across and 20 to 80 from the top, so the last probe, at
            // 100, 50, is inside it.
            auto sky = probe(0.5f, 0.05f), floor = probe(0.5f, 0.95f), truck = probe(0.5f, 0.55f), hud = probe(100 / 1280.0f, 50 / 720.0f);
            EXPECT_GT(sky.b, sky.r);
            EXPECT_GT(floor.r, floor.b + 20);
            EXPECT_GT(truck.r, 100);
            EXPECT_LT(truck.g, 60);
            EXPECT_GT(hud.g, 180);
            EXPECT_LT(hud.r, 60);
        }
    }
}

TEST_F(Renderer, AnUploadedPictureGivesUpItsPixelsAndTheNextWindowPaintsItAlike) {
    auto build = [](Scene& s) {
        RenderSettings::current().fog = false;
        solid(s, "Floor", {0, -0.5f, 0}, {200, 1, 200}, Color::white(), "checker");
        solid(s, "Crate", {0, 1, 0}, {2, 2, 2}, Color::white(), "wood");
        camera(s, {0, 3, -8}, {0, 1, 0});
    };
    load(build);
    frames(2);
    // Kept by value, because open() destroys the window this picture came from.
    const auto first = window_->framePixels();
    for (const char* name : {"checker", "wood"}) {
        const Picture* p = TextureLibrary::find(name);
        ASSERT_NE(p, nullptr);
        // The pixels are released after upload but the size stays, so code that needs the
        // dimensions can still read them.
        EXPECT_TRUE(p->rgba.empty()) << name << ": the window holds the only copy";
        EXPECT_GT(p->width, 0) << name;
    }
    // The old window's textures go with it and the library's pixels are empty, so the new window
    // can match only if the pictures are produced again.
    ASSERT_TRUE(open());
    load(build);
    frames(2);
    // Compares every byte, with no tolerance: both pictures come from the same scene and the same
    // number of frames.
    EXPECT_EQ(window_->framePixels(), first);
}

namespace {
// A unit box whose +X face is cut into `nu` × `nv` quads, the other faces whole: its edges meet the
// finer face's in T-junctions, as a dent grid meets a plain bevel. `gap` leaves a slit along one cut.
MeshPtr boxWithAFinerFace(int nu, int nv, float gap = 0.0f) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int k = 0; k < 6; ++k) {
        glm::vec3 f = n[k];
        glm::vec3 u = std::abs(f.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(f, u);
        // Face 0 is the +X one; the others stay a single quad.
        int cu = k == 0 ? nu : 1, cv = k == 0 ? nv : 1;
        for (int j = 0; j < cv; ++j)
            for (int i = 0; i < cu; ++i) {
                // Cut positions run from -1 to 1. With three columns the first spans -1 to -1/3,
                // and the end of one column is computed just like the start of the next, so the
                // two meet exactly.
                float a0 = -1 + 2.0f * float(i) / float(cu), a1 = -1 + 2.0f * float(i + 1) / float(cu);
                float b0 = -1 + 2.0f * float(j) / float(cv), b1 = -1 + 2.0f * float(j + 1) / float(cv);
                // Shortens the first column in every row, which opens one slit along the whole
                // face. Positions are halved below, so a gap of 0.01 leaves a slit 0.005 wide.
                if (i == 0) a1 -= gap;
                auto base = uint32_t(m->vertices.size());
                for (auto [a, b] : {std::pair{a0, b0}, {a1, b0}, {a1, b1}, {a0, b1}}) {
                    m->vertices.push_back((f + u * a + v * b) * 0.5f);
                    m->normals.push_back(f);
                    m->colors.push_back(Color::white());
                }
                m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
    }
    return m;
}

// An eight-sided tube along Y, with or without its end caps.
MeshPtr tube(bool capped) {
    auto m = std::make_shared<Mesh>();
    const int sides = 8;
    auto at = [](int i, float y) {
        // The remainder brings corner 8 back to corner 0, giving exactly the same coordinates. An
        // angle of a rounded full turn could differ slightly and leave a seam in a tube that must
        // count as closed.
        float a = 6.2831853f * float(i % sides) / float(sides);
        return glm::vec3(std::cos(a), y, std::sin(a));
    };
    // Adds three new vertices for each triangle, so no index is shared. The capped tube can count
    // as closed only if edges are matched by position.
    auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
        auto base = uint32_t(m->vertices.size());
        for (auto& p : {a, b, c}) {
            m->vertices.push_back(p);
            m->normals.push_back(normal);
            m->colors.push_back(Color::white());
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
    };
    for (int i = 0; i < sides; ++i) {
        // The sum of the side's two corner directions points halfway between them, straight out of
        // the flat side.
        glm::vec3 out = glm::normalize(at(i, 0) + at(i + 1, 0));
        tri(at(i, 0), at(i + 1, 1), at(i + 1, 0), out);
        tri(at(i, 0), at(i, 1), at(i + 1, 1), out);
        if (capped) {
            // The caps are fans around their centres. They list corners i and i + 1 in opposite
            // orders, so that the top faces up and the bottom faces down.
            tri(glm::vec3(0, 1, 0), at(i + 1, 1), at(i, 1), {0, 1, 0});
            tri(glm::vec3(0, 0, 0), at(i, 0), at(i + 1, 0), {0, -1, 0});
        }
    }
    return m;
}
} // namespace

// Skipping back faces is right only where they cannot be seen, so a mesh must be closed and wound
// one way. analyse() needs no graphics context here, so this test runs even where the window tests
// are skipped.
TEST(GpuMeshAnalysis, OnlyClosedConsistentlyWoundMeshesSkipBackFaces) {
    auto flipped = boxMesh({1, 1, 1}, Color::white());
    // Swapping two corners of each triangle turns its winding around. The surface stays closed, so
    // only the direction should change.
    for (size_t i = 0; i + 2 < flipped->indices.size(); i += 3) std::swap(flipped->indices[i + 1], flipped->indices[i + 2]);
    auto open = boxMesh({1, 1, 1}, Color::white());
    open->indices.resize(open->indices.size() - 6); // one face missing
    auto twoBoxes = boxMesh({1, 1, 1}, Color::white());
    // The second unit box is moved by 1, so the two touch along a whole face. Edges there belong
    // to both boxes, and the result must still count as closed.
    twoBoxes->append(*boxMesh({1, 1, 1}, Color::white()), glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0)));
    struct Case {
        const char* name;
        MeshPtr mesh;
        // `clockwise` is compared only when `closed` is true; in the open cases its value has no
        // effect.
        bool closed, clockwise;
    } cases[] = {
        {"box", boxMesh({1, 2, 3}, Color::white()), true, true},
        {"inside-out box", flipped, true, false},
        {"box without a face", open, false, true},
        {"boxes laid together", twoBoxes, true, true},
        {"plane", Mesh::plane({4, 4}, 2), false, true},
        {"box with one face cut finer", boxWithAFinerFace(3, 2), true, true},
        {"box with a slit in its finer face", boxWithAFinerFace(3, 2, 0.01f), false, true},
        {"capped tube", tube(true), true, true},
        {"open tube", tube(false), false, true},
    };
    for (auto& c : cases) {
        GpuMesh g;
        GpuMeshCache::analyse(g, *c.mesh);
        EXPECT_EQ(g.closed, c.closed) << c.name;
        if (c.closed) {
            EXPECT_EQ(g.outwardClockwise, c.clockwise) << c.name;
        }
    }
}

TEST_F(Renderer, RoundedBorderedPanelsAndPlainPicturesKeepTheirDrawOrder) {
    // A bordered panel, a plain picture on it, a rounded panel over that: each takes another program
    // variant, and what is drawn later still covers what was drawn before.
    load([&](Scene& s) {
        auto* cam = camera(s, {0, 0, 0}, {0, 0, 10});
        cam->clearToSky = false;
        cam->background = Color::black();
        auto* canvas = s.createObject("HUD");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->stretch();
        // Takes the centre and converts it to the lower left corner that place() gets here, so
        // three images of different sizes can share one centre.
        auto image = [&](const char* name, glm::vec2 centre, glm::vec2 size, Color c) {
            auto* o = s.createObject(name, canvas);
            o->addComponent<RectTransform>()->place({0, 0}, centre - size * 0.5f, size);
            auto* img = o->addComponent<Image>();
            img->color = c;
            return img;
        };
        // Spans 200 to 600 across and 210 to 510 up. The picture covers 300 to 500 and the badge
        // 370 to 430, so probes at x 260, 340 and 400 meet one layer after another.
        auto* panel = image("Panel", {400, 360}, {400, 300}, Color::rgb(20, 40, 220));
        // The lower left arc is centred at 260, 270. The corner probe at 203, 212 is about 81 away
        // from there, beyond the radius of 60, so it must show the black background.
        panel->cornerRadius = 60;
        panel->borderColor = Color::rgb(255, 255, 255);
        image("Picture", {400, 360}, {200, 100}, Color::rgb(230, 20, 20));
        image("Badge", {400, 360}, {60, 60}, Color::rgb(20, 220, 20))->cornerRadius = 30;
    });
    frames(2);
    auto at = [&](float x, float y) { return probe(x / 1280.0f, 1.0f - y / 720.0f); };
    auto corner = at(203, 212), border = at(201, 360), inside = at(260, 360), picture = at(340, 360), badge = at(400, 360);
    EXPECT_LT(corner.r + corner.g + corner.b, 60) << "the panel's corner is cut round";
    EXPECT_GT(border.r + border.g + border.b, 450) << "a white border";
    EXPECT_TRUE(inside.b > 180 && inside.r < 80) << "blue panel " << inside.r << "," << inside.g << "," << inside.b;
    EXPECT_TRUE(picture.r > 180 && picture.b < 80) << "red picture over it " << picture.r << "," << picture.b;
    EXPECT_TRUE(badge.g > 180 && badge.r < 80) << "green badge on top " << badge.r << "," << badge.g;
}

TEST_F(Renderer, TheWorldUnderSolidPanelsIsSkippedAndShowsEverywhereElse) {
    GameObject *solidPanel = nullptr, *roundedPanel = nullptr;
    load([&](Scene& s) {
        RenderSettings::current().fog = false;
        auto* floor = solid(s, "Floor", {0, -0.5f, 0}, {400, 1, 400}, Color::rgb(200, 160, 40));
        // Without lighting the floor keeps one colour across the view, which lets the probes below
        // be compared closely.
        floor->getComponent<MeshRenderer>()->material->shading = Shading::Unlit;
        camera(s, {0, 30, 0}, {0, 0, 0.01f});
        auto* canvas = s.createObject("HUD");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->stretch();
        auto image = [&](const char* name, glm::vec2 corner, glm::vec2 size, Color c, float radius) {
            auto* o = s.createObject(name, canvas);
            o->addComponent<RectTransform>()->place({0, 0}, corner, size);
            auto* img = o->addComponent<Image>();
            img->color = c;
            img->cornerRadius = radius;
            return o;
        };
        solidPanel = image("Solid", {100, 100}, {300, 200}, Color::rgb(20, 20, 200), 0);
        image("SeeThrough", {500, 100}, {300, 200}, Color{0.1f, 0.1f, 0.8f, 0.5f}, 0);
        roundedPanel = image("Rounded", {900, 100}, {300, 200}, Color::rgb(20, 200, 20), 80);
    });
    frames(2);
    auto at = [&](float x, float y) { return probe(x / 1280.0f, 1.0f - y / 720.0f); };
    // The floor's colour is measured where no panel lies, and then serves as the reference for the
    // spots beside and through the panels.
    Rgb floor = at(640, 600);
    ASSERT_TRUE(floor.r > 150 && floor.b < 90) << "the floor fills the view";
    // The differences of the three channels are added up, so the limit of 24 covers the whole
    // colour and not one channel.
    auto same = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24; };
    EXPECT_TRUE(same(at(250, 200), Rgb{20, 20, 200})) << "the solid panel";
    // Two pixels outside each edge of the panel, which spans 100 to 400 across and 100 to 300 up.
    // A closed area reaching too far would leave a gap in the floor here.
    for (glm::vec2 p : {glm::vec2(98, 200), glm::vec2(402, 200), glm::vec2(250, 98), glm::vec2(250, 302)})
        EXPECT_TRUE(same(at(p.x, p.y), floor)) << "the floor right beside the solid panel at " << p.x << "," << p.y;
    Rgb through = at(650, 200);
    // Half panel, half floor: the panel's 0.1 and 0.8 are about 26 and 204 of 255, so red is (200
    // + 26) / 2 = 113.
    EXPECT_TRUE(same(through, Rgb{(200 + 26) / 2, (160 + 26) / 2, (40 + 204) / 2}))
        << "the floor through a see-through panel: " << through.r << "," << through.g << "," << through.b;
    // The corner's arc is centred at 980, 180 with radius 80, and this point is about 106 away
    // from it, so the floor must have been drawn here.
    EXPECT_TRUE(same(at(905, 105), floor)) << "the floor in a rounded panel's cut corner";
    EXPECT_TRUE(same(at(1050, 200), Rgb{20, 200, 20})) << "the rounded panel";

    // The solid panel and the rounded one close their parts of the picture in one more draw.
    int withPanels = window_->lastDrawCalls();
    solidPanel->setActive(false);
    frames(1);
    EXPECT_EQ(window_->lastDrawCalls(), withPanels) << "the rounded panel still hides its part";
    // The see-through panel stays on, so the drop by one draw also shows that a half transparent
    // panel closes nothing.
    roundedPanel->setActive(false);
    frames(1);
    EXPECT_EQ(window_->lastDrawCalls(), withPanels - 1) << "nothing solid: nothing closed";
}

TEST_F(Renderer, RadialFillsTextAndButtonLooks) {
    load([&](Scene& s) {
        auto* canvas = s.createObject("HUD");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->stretch();
        // A quarter of a clockwise dial from the top: the upper right quadrant only.
        auto* dial = s.createObject("ReviveTimer", canvas);
        dial->addComponent<RectTransform>()->place({0, 0}, {100, 100}, {200, 200});
        auto* img = dial->addComponent<Image>();
        img->color = Color::rgb(255, 255, 255);
        img->filled = true;
        img->fillMethod = FillMethod::Radial360;
        // Origin 2 starts the sweep at the top, and 0.25 of a full turn is 90 degrees. The dial's
        // centre is at 200, 200, so the probes 50 to either side each fall in a different
        // quadrant.
        img->fillOrigin = 2;
        img->fillAmount = 0.25f;
        auto* label = s.createObject("Title", canvas);
        label->addComponent<RectTransform>()->place({0, 0}, {500, 100}, {400, 120});
        auto* t = label->addComponent<Text>();
        t->text = "<b>WRECKED</b>";
        t->fontSize = 80;
        // With no shadow, the bright samples below come from the letters themselves.
        t->shadow = false;
        // Two buttons of the same size and colour that differ in `interactable` alone, apart from
        // their place, so a difference in brightness comes from that flag.
        for (bool on : {true, false}) {
            auto* b = s.createObject(on ? "Enabled" : "Disabled", canvas);
            b->addComponent<RectTransform>()->place({0, 0}, {on ? 1000.0f : 1120.0f, 100}, {100, 100});
            b->addComponent<Image>()->color = Color::rgb(250, 130, 20);
            b->addComponent<Button>()->interactable = on;
        }
    });
    frames(2);
    // Canvas y is up from the bottom; probes take fractions from the top.
    auto at = [&](float x, float y) { return probe(x / 1280.0f, 1.0f - y / 720.0f); };
    EXPECT_GT(at(250, 250).r, 200) << "upper right quadrant filled";
    EXPECT_LT(at(150, 250).r, 100) << "upper left empty";
    EXPECT_LT(at(250, 150).r, 100) << "lower right empty";

    // Takes 90 samples along the middle of the label's box and asks for more than 10 bright ones,
    // so the test does not depend on where each letter falls.
    int lit = 0;
    for (int x = 520; x < 880; x += 4)
        if (at(float(x), 160).r > 200) ++lit;
    EXPECT_GT(lit, 10) << "the label's letters are drawn";

    auto on = at(1050, 150), off = at(1170, 150);
    EXPECT_GT(on.r, 200);
    // Compared with the enabled button and not with a fixed colour, so the exact tint may change
    // as long as it stays clearly darker.
    EXPECT_LT(off.r, on.r - 60) << "a button that cannot be pressed looks greyed";
}

// Smoke and sparks drawn through the half-size layer look as drawn straight in, and what stands in
// front of them still hides them.
TEST_F(Renderer, ParticlesAtHalfSizeLookAsAtFullSizeAndStayBehindWhatIsInFront) {
    auto play = [this](bool halfSize) {
        DesktopOptions o;
        o.halfSizeParticles = halfSize;
        EXPECT_TRUE(open(o));
        // A single-sampled scene picture on any machine.
        QualitySettings::setLevel(1);
        load([](Scene& s) {
            RenderSettings::current().fog = false;
            solid(s, "Floor", {0, -0.5f, 0}, {200, 1, 200}, Color::rgb(150, 110, 70));
            solid(s, "Wall", {0, 4, 12}, {40, 8, 1}, Color::rgb(200, 200, 200));
            // Nearer than the smoke, over its left half.
            solid(s, "Post", {-1.2f, 2, -2}, {1.2f, 6, 0.5f}, Color::rgb(30, 60, 200));
            auto* smoke = s.createObject("Smoke");
            smoke->transform.localPosition = {0, 1, 2};
            ParticleEffect::configure(*smoke->addComponent<ParticleEffect>(), ParticleKind::Smoke).scale = 3.0f;
            auto* sparks = s.createObject("Sparks");
            sparks->transform.localPosition = {1.5f, 2, 2};
            ParticleEffect::configure(*sparks->addComponent<ParticleEffect>(), ParticleKind::Fireworks);
            camera(s, {0, 2.5f, -8}, {0, 2.5f, 0});
        });
        frames(40);
        return window_->framePixels();
    };
    const auto straight = play(false);
    EXPECT_EQ(window_->lastLayeredParticlePasses(), 0);
    auto post = probe(0.37f, 0.45f);
    const auto layered = play(true);
    ASSERT_EQ(window_->lastLayeredParticlePasses(), 1);
    ASSERT_EQ(straight.size(), layered.size());
    ASSERT_FALSE(straight.empty());
    double diff = 0;
    for (size_t i = 0; i < straight.size(); ++i) diff += std::abs(int(straight[i]) - int(layered[i]));
    EXPECT_LT(diff / double(straight.size()), 1.5) << "the same picture to the eye";
    EXPECT_TRUE(near(probe(0.37f, 0.45f).b, post.b, 12)) << "the post in front is not smoked over";
    EXPECT_GT(post.b, 150);
    // The smoke is there: the wall behind it is darker than beside it.
    EXPECT_LT(probe(0.5f, 0.45f).r + 30, probe(0.9f, 0.3f).r);
}
