#pragma once
#include "engine/core/Color.hpp"

#include <glm/glm.hpp>
#include <string>

namespace engine {

enum class SkyKind { Day, Night, Dusk, Custom };

// Scene-wide look: the sky, fog, ambient light and the sun. One current look: the window draws one
// scene at a time, and each scene's builder sets it.
struct RenderSettings {
    SkyKind sky = SkyKind::Day;
    std::string skyName = "DaySkyBox";
    Color skyTop = Color::rgb(70, 130, 210);
    Color skyHorizon = Color::rgb(200, 220, 235);
    bool fog = true;
    Color fogColor = Color::rgb(200, 200, 190);
    float fogStart = 80.0f;
    float fogEnd = 300.0f;
    Color ambient = Color::rgb(110, 105, 100);
    // The default is not unit length: sqrt(0.16 + 1 + 0.09) is about 1.12.
    glm::vec3 sunDirection{-0.4f, -1.0f, 0.3f};
    Color sunColor = Color::rgb(255, 244, 225);

    static RenderSettings& current();
    static void reset();
};

} // namespace engine
