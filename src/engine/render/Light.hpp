#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/MadeOrderList.hpp"
#include "engine/render/RenderList.hpp"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light of the scene. The first enabled directional light is the sun (it replaces the scene's sun
// direction and colour); point and spot lights make the floodlight pools of night levels.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    // Point and spot lights fade out to nothing at this distance.
    float range = 20.0f;
    // Full cone angle of a spot light, degrees; it shines along the object's forward axis.
    float spotAngle = 60.0f;

    ~Light() override;
    void onEnable() override;
    void onDisable() override;

    // Engine internals: its place in the RenderList.
    const long renderOrder = nextMadeOrder();
};

} // namespace engine
