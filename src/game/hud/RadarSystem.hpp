#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Gui.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Wiring;
}

namespace game {

// Where the radar square sits on the screen.
enum class AlignmentOfRadar { None = 0, LeftTop = 1, RightTop = 2, LeftBot = 3, RightBot = 4, MiddleTop = 5, MiddleBot = 6 };

// A square radar in a screen corner, centred on the player's truck: every object carrying one of the
// configured tags within range shows as an icon, seen from above (+x right, +z up). Drawn in screen
// pixels, origin top left, y down.
class RadarSystem : public engine::Component {
public:
    float Size = 400.0f;
    float Distance = 100.0f;
    std::vector<engine::gui::Texture> Navtexture;
    std::vector<std::string> EnemyTag;
    engine::gui::Texture NavCompass;
    engine::gui::Texture radarRotate;
    engine::gui::Texture NavBG;
    glm::vec2 PositionOffset{0.0f, 0.0f};
    AlignmentOfRadar PositionAlignment = AlignmentOfRadar::None;
    float Scale = 1.0f;
    float ScaleIndicator = 1.0f;
    bool MapRotation = false;
    engine::GameObject* Player = nullptr;
    bool Show = true;
    engine::Color ColorMult = engine::Color::white();
    // The part of the screen the radar's corner is taken from, as engine::Camera::viewport (x, y from
    // the bottom left, width, height, in fractions): a seat's half of a split screen, where it is
    // also drawn `areaScale` times its size.
    glm::vec4 area{0.0f, 0.0f, 1.0f, 1.0f};
    float areaScale = 1.0f;
    // In screen pixels, the room kept between the square and the area's top and right edges; when
    // unset (negative) the square sits in the one-player place, under the pause button.
    glm::vec2 areaInset{-1.0f, -1.0f};
    // With areaInset: the square also moves down by the top banner's height while one shows.
    bool belowTopBanner = false;

    // The sweep angle in degrees.
    int rotationAngle = 0;
    // Pixel size of the screen the radar's sizes are designed for.
    static constexpr float kReferenceWidth = 960.0f;
    static constexpr float kReferenceHeight = 640.0f;

    // Shows or hides every radar of `scene`: one on each player's truck.
    static void enableAll(engine::Scene& scene, bool on);

    // Screen position of a world point on the radar.
    glm::vec2 ConvertToNavPosition(const glm::vec3& worldPosition) const;
    void DrawNav(const std::vector<engine::GameObject*>& objects, const engine::gui::Texture& icon);

    // An icon as DrawNav draws it: centre and size in screen pixels.
    struct NavIcon {
        engine::GameObject* object;
        glm::vec2 centre;
        glm::vec2 size;
    };
    // The icons of these objects that are in range and fit inside the circle inscribed in the square.
    std::vector<NavIcon> navIcons(const std::vector<engine::GameObject*>& objects, const engine::gui::Texture& icon) const;

    // Top-left corner of the radar square, recomputed each frame.
    glm::vec2 position() const { return inposition; }
    glm::vec2 centre() const { return inposition + glm::vec2(Size * 0.5f); }
    // Adapts the sizes to a screen of this width and height (done once at start).
    void adaptToScreen(int width, int height);
    // Places the square on a screen of this size.
    void place(int width, int height);

    void start() override;
    void update() override;
    void onGUI() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    glm::vec2 inposition{0.0f, 0.0f};
    bool reportedMissingIcon_ = false;
};

} // namespace game
