#pragma once
#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/EventSink.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/services/QxAnalytics.hpp"

#include <initializer_list>
#include <string>

// The real main menu, loaded and started, with an analytics logger that records events (no services
// facade, so adverts are skipped).
class MenuFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto* qx = engine::SceneManager::persistentScene().createObject("QxAnalytics")->addComponent<game::QxAnalytics>();
        qx->kestrelInitialized = true;
    }
    void openMenu() {
        load("MainMenu");
        frames(1);
        menu = engine::findObjectOfType<game::MainMenuScript>();
        ASSERT_NE(menu, nullptr);
    }
    // The object at a path of names: the first is searched in the whole scene, the next ones below it.
    engine::GameObject* at(std::initializer_list<const char*> path) {
        engine::GameObject* o = nullptr;
        for (const char* name : path) {
            o = o ? o->findDeep(name) : engine::SceneManager::activeScene()->findByName(name);
            if (!o) ADD_FAILURE() << "no object " << name;
            if (!o) return nullptr;
        }
        return o;
    }
    // Clicks the button at the path; false when it is hidden or not pressable.
    bool tap(std::initializer_list<const char*> path) {
        auto* o = at(path);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->click();
    }
    bool shown(std::initializer_list<const char*> path) {
        auto* o = at(path);
        return o && o->activeInHierarchy();
    }
    std::string text(std::initializer_list<const char*> path) {
        auto* o = at(path);
        auto* t = o ? o->getComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : "<no text>";
    }
    static int events(const char* name) { return engine::EventSink::count(name); }

    game::MainMenuScript* menu = nullptr;
};
