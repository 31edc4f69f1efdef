#pragma once
// An arena scene with a floor, walls and a small HUD that the player's truck reports its health to, as
// the real arena scene wires it, and helpers to place trucks and to hand components made-up collisions.
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "game/vehicles/TruckPrefabs.hpp"
#include "support/ArenaBench.hpp"
#include "vehicle/TruckController.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace game::testing {

class TruckFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::close();
        engine::Prefs::deleteAll();
    }
    void TearDown() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
        // The arena's real builder back for the tests that load the game's scenes.
        registerGameScenes();
    }

    // Loads the arena scene; `extra` adds objects while it is built. With `withHud` it has a HUD and a
    // level session (of no mode) that counts the wrecks.
    void openArena(std::function<void(engine::Scene&)> extra = {}, bool withHud = true,
                   const std::string& name = Constant::GameplayScreen) {
        hud = nullptr;
        session = nullptr;
        engine::SceneManager::registerScene(name, 4, [this, extra, withHud](engine::Scene& s) {
            testing_support::buildArenaFloor(s);
            if (withHud) {
                session = &beginLevelSession(s, {});
                auto* root = s.createObject("HUD");
                root->tag = "Menu";
                hud = root->addComponent<GamePlayHud>();
                hud->session = session;
                auto dialog = [&](const char* n) {
                    auto* o = s.createObject(n, root);
                    o->setActive(false);
                    return o;
                };
                hud->reviveDialogue = dialog("reviveDialogue");
                hud->LevelFail = dialog("LevelFail");
                auto* bar = s.createObject("HealthBar", root);
                bar->addComponent<engine::Image>()->filled = true;
                hud->HealthBar = bar;
            }
            if (extra) extra(s);
        });
        engine::SceneManager::loadScene(name);
        engine::SceneManager::applyPending();
    }
    engine::Scene& scene() { return *engine::SceneManager::activeScene(); }

    engine::GameObject* spawnPlayer(glm::vec3 pos, float health = 100.0f, glm::quat rot = glm::quat(1, 0, 0, 0)) {
        auto* truck = scene().instantiate(TruckPrefabs::player(0, health), pos, rot);
        if (hud) truck->getComponent<HealthScript>()->reports = healthReportsTo(*hud);
        return truck;
    }
    engine::GameObject* spawnOpponent(glm::vec3 pos, float health = 100.0f, glm::quat rot = glm::quat(1, 0, 0, 0)) {
        return scene().instantiate(TruckPrefabs::opponent(0, health), pos, rot);
    }

    static HealthScript& health(engine::GameObject* o) { return *o->getComponent<HealthScript>(); }
    static vehicle::TruckController& truck(engine::GameObject* o) { return *o->getComponent<vehicle::TruckController>(); }
    static engine::Rigidbody& body(engine::GameObject* o) { return *o->getComponent<engine::Rigidbody>(); }

    // A collision as the physics world reports it to `receiver`: `other` coming at it.
    static engine::Collision collisionWith(engine::GameObject* other, glm::vec3 relativeVelocity,
                                           glm::vec3 point = {0, 1.5f, 0}, glm::vec3 normal = {-1, 0, 0}) {
        engine::Collision c;
        c.gameObject = other;
        c.rigidbody = other ? other->getComponent<engine::Rigidbody>() : nullptr;
        c.relativeVelocity = relativeVelocity;
        c.contacts.push_back({point, normal, 0.0f, nullptr, nullptr});
        return c;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    void run(double seconds) { step(int(seconds * 60.0 + 0.5)); }
    static bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    GamePlayHud* hud = nullptr;
    LevelSession* session = nullptr;
};

} // namespace game::testing
