#pragma once
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

// The floor plan of one arena: its size and shape, the obstacles on its floor, and the spots where
// levels fought in it may put opponents and props. Every arena keeps its north wall at z = 60 with the
// garage in the middle and the player's spawn at (0, 0, -40), so the intros and the spawn work alike.
struct ArenaPlan {
    enum class Shape { Rectangle, Octagon };
    enum class ObstacleKind { Ramp, Pillar, Wreck, Wall, Pit };
    struct Obstacle {
        ObstacleKind kind = ObstacleKind::Pillar;
        glm::vec3 centre{0.0f}; // on the floor
        glm::vec3 size{1.0f};   // across (x), height (y, the depth of a pit), along (z) before the yaw
        float yaw = 0.0f;       // degrees; a ramp rises along its own +z
    };

    std::string name;
    int episode = 1;
    Shape shape = Shape::Rectangle;
    glm::vec2 centre{0.0f};   // middle of the floor (x, z)
    glm::vec2 halfSize{60.0f}; // to the inner face of the walls; an octagon's is its apothem
    float wallHeight = 4.0f;
    std::vector<Obstacle> obstacles;
    std::vector<glm::vec3> opponentSpots;
    std::vector<glm::vec3> propSpots;

    static constexpr float kNorthWall = 60.0f;
    static constexpr float kGarageLaneHalfWidth = 12.0f;
    static constexpr float kGarageLaneDepth = 26.0f;

    // The arena an episode fights in, and an arena by its name (nullptr when there is none).
    static const ArenaPlan& ofEpisode(int episode);
    static const ArenaPlan* named(const std::string& name);
    static const std::vector<ArenaPlan>& all();

    // Whether a point (x, z) stands on the floor at least `margin` inside the walls.
    bool onFloor(glm::vec2 p, float margin) const;
    // Whether a point is within `margin` of an obstacle's footprint.
    bool blocked(glm::vec2 p, float margin) const;
    // Whether a point lies in the lane the garage's trucks drive out through.
    bool inGarageLane(glm::vec2 p) const;
    // The corners of the wall line, in order round the floor.
    std::vector<glm::vec2> outline() const;
    // Yaw (degrees) that faces a truck at `p` towards the middle of the floor.
    float yawToCentre(glm::vec3 p) const;
    // Everything that makes this plan unsound for the trucks and the level tables (empty when sound).
    std::vector<std::string> problems() const;
};

} // namespace game
