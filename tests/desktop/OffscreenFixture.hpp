#pragma once
#include "engine/backend/desktop/DesktopWindow.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// An offscreen window (SDL's EGL driver, no display needed) stepping the runtime at 60 frames a second.
class OffscreenFixture : public ::testing::Test {
public:
    struct Rgb {
        int r, g, b;
    };

protected:
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
        if (!open()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }
    // Closes the window there is, if any, and opens an offscreen one with `o` as the backend.
    bool open(engine::DesktopOptions o = {}) {
        engine::Runtime::reset();
        engine::Runtime::setBackend(nullptr);
        if (window_) window_->shutdown();
        o.offscreen = true;
        window_ = std::make_unique<engine::DesktopWindow>(o);
        if (!window_->init()) return false;
        engine::Runtime::setBackend(window_.get());
        return true;
    }
    void TearDown() override {
        engine::Runtime::reset();
        engine::Runtime::setBackend(nullptr);
        if (window_) window_->shutdown();
    }
    void load(std::function<void(engine::Scene&)> build) {
        engine::SceneManager::registerScene("RenderTest", 90, std::move(build));
        engine::SceneManager::loadScene("RenderTest");
        engine::SceneManager::applyPending();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            window_->pollEvents();
            engine::Runtime::step(1 / 60.0f);
        }
    }
    // The colour of the last frame at a point given in fractions of the picture (0,0 top left).
    Rgb probe(float fx, float fy) {
        if (pixelsFrame_ != engine::Time::frameCount()) {
            pixels_ = window_->framePixels();
            pixelsFrame_ = engine::Time::frameCount();
        }
        const auto& px = pixels_;
        int w = window_->frameWidth(), h = window_->frameHeight();
        int x = std::clamp(int(fx * float(w)), 0, w - 1), y = std::clamp(int(fy * float(h)), 0, h - 1);
        const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<engine::DesktopWindow> window_;
    std::vector<uint8_t> pixels_;
    long pixelsFrame_ = -1;
};

// The middle of a UI object in fractions of the picture (0,0 top left), as probe() and the window take it.
inline glm::vec2 centreOf(const engine::GameObject& o) {
    engine::UiRect r = o.getComponent<engine::RectTransform>()->canvasRect();
    glm::vec2 size = engine::RectTransform::canvasSize();
    return {(r.x + r.w * 0.5f) / size.x, 1.0f - (r.y + r.h * 0.5f) / size.y};
}

// A box mesh with one colour, centred on the origin.
inline engine::MeshPtr boxMesh(glm::vec3 size, engine::Color color) {
    auto m = std::make_shared<engine::Mesh>();
    glm::vec3 h = size * 0.5f;
    const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (auto& f : n) {
        glm::vec3 u = std::abs(f.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(f, u);
        uint32_t base = uint32_t(m->vertices.size());
        for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            m->vertices.push_back((f + u * a + v * b) * h);
            m->normals.push_back(f);
            m->colors.push_back(color);
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->recalculateBounds();
    return m;
}
