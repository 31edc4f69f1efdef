/*
 * Builds the three fixed arena plans and answers questions about their floors. Each builder fills
 * one plan by hand, and all() keeps the finished list, which ofEpisode() and named() search.
 * onFloor(), blocked() and inGarageLane() are the point tests; problems() runs them over a plan's
 * own obstacles and spots and reports what breaks the rules. Ground points are glm::vec2 values
 * whose y is the world's z, while obstacles and spots are stored as glm::vec3 with y at 0.
 */
#include "game/level/data/ArenaPlan.hpp"

#include "game/level/data/ArenaLevelData.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
using Kind = ArenaPlan::ObstacleKind;
constexpr float kSqrt2 = 1.41421356f;

ArenaPlan::Obstacle ob(Kind kind, float x, float z, glm::vec3 size, float yaw = 0.0f) { return {kind, {x, 0, z}, size, yaw}; }

// The second number of each pair is a z, so {-16, 20} becomes (-16, 0, 20).
std::vector<glm::vec3> spots(std::initializer_list<glm::vec2> xz) {
    std::vector<glm::vec3> out;
    for (auto p : xz) out.push_back({p.x, 0.0f, p.y});
    return out;
}

// Episode 1: the dusty stadium, square and open, with two kicker ramps, tyre stacks and two old hulks.
ArenaPlan dustBowl() {
    ArenaPlan p;
    p.name = "DustBowl";
    p.episode = 1;
    p.centre = {0, 0};
    p.halfSize = {60, 60};
    const glm::vec3 kicker{8, 1.6f, 10}, tyres{2.4f, 2.4f, 2.4f}, hulk{2.6f, 1.6f, 5.0f};
    // A ramp climbs along its own +z, so the left one rises northwards and the right one, turned
    // by 180, rises southwards.
    p.obstacles = {ob(Kind::Ramp, -34, -4, kicker), ob(Kind::Ramp, 34, 4, kicker, 180),
                   ob(Kind::Pillar, -14, -12, tyres), ob(Kind::Pillar, 14, -12, tyres), ob(Kind::Pillar, 0, 0, tyres),
                   ob(Kind::Wreck, -46, 42, hulk, 30), ob(Kind::Wreck, 47, -44, hulk, -20)};
    p.opponentSpots = spots({{-16, 20}, {16, 20}, {-46, 12}, {46, 12}, {-40, -26}, {40, -26}, {0, 26}, {-30, 38},
                             {30, 38}, {-20, -18}, {20, -18}, {-50, -8}, {50, -8}});
    p.propSpots = spots({{-50, 28}, {50, 30}, {-24, 4}, {24, -4}, {-14, 48}, {14, 48}, {0, -18}, {-26, -40}, {26, -40}});
    return p;
}

// Episode 2: the floodlit freight yard, wide and shallow, with container stacks that make lanes, the legs
// of a gantry crane in the middle, two loading ramps and dumped wrecks.
ArenaPlan steelYard() {
    ArenaPlan p;
    p.name = "SteelYard";
    p.episode = 2;
    p.centre = {0, -5};
    // The centre's z plus the half depth has to give the north wall at 60, here -5 + 65. Changing
    // one without the other moves the wall off the garage, which problems() reports.
    p.halfSize = {80, 65};
    const glm::vec3 container{2.6f, 2.8f, 12}, leg{1.6f, 12, 1.6f}, loading{10, 2, 12}, hulk{2.6f, 1.6f, 5.0f};
    // A container is 12 long along z before its yaw, so this pair stands north to south and the
    // next, turned by 90, lies east to west.
    p.obstacles = {ob(Kind::Wall, -44, 20, container), ob(Kind::Wall, 44, 20, container),
                   ob(Kind::Wall, -30, -34, container, 90), ob(Kind::Wall, 30, -34, container, 90),
                   ob(Kind::Pillar, -14, -8, leg), ob(Kind::Pillar, 14, -8, leg), ob(Kind::Pillar, -14, 8, leg),
                   ob(Kind::Pillar, 14, 8, leg), ob(Kind::Ramp, -62, 28, loading, 180), ob(Kind::Ramp, 62, -40, loading),
                   ob(Kind::Wreck, 66, 44, hulk, 15), ob(Kind::Wreck, -66, -54, hulk, -35)};
    p.opponentSpots = spots({{-24, 26}, {24, 26}, {0, 24}, {-56, 6}, {56, 6}, {-50, -24}, {50, -24}, {-30, 46}, {30, 46},
                             {-66, -6}, {66, -6}, {-40, -52}, {40, -52}, {-20, -56}, {20, -56}, {-70, 40}, {70, 26},
                             {-36, 0}, {36, 0}});
    p.propSpots = spots({{-44, 34}, {44, 34}, {-44, 6}, {44, 6}, {-14, -22}, {14, -22}, {0, 0}, {-60, -38}, {60, -16},
                         {-56, 50}, {56, 50}, {-28, -20}, {28, -20}});
    return p;
}

// Episode 3: the octagonal iron pit at dusk, with a sunken bowl in the middle, four iron columns, side
// kickers and scrap heaps.
ArenaPlan ironPit() {
    ArenaPlan p;
    p.name = "IronPit";
    p.episode = 3;
    p.shape = ArenaPlan::Shape::Octagon;
    p.centre = {0, -15};
    // Both halves are equal because onFloor() measures the slanted walls from the x half alone.
    // The north wall again comes out at -15 + 75 = 60.
    p.halfSize = {75, 75};
    p.wallHeight = 5.0f;
    const glm::vec3 column{3, 8, 3}, heap{4, 2.2f, 7}, kicker{10, 2, 12};
    // The pit covers x from -14 to 14 and z from -24 to 4. It blocks spots like a solid obstacle
    // does: the prop spots at x = -20 and 20 lie 6 from its edge, beyond the 2.5 that problems()
    // asks for.
    p.obstacles = {ob(Kind::Pit, 0, -10, {28, 2, 28}),
                   ob(Kind::Pillar, -30, 18, column), ob(Kind::Pillar, 30, 18, column),
                   ob(Kind::Pillar, -30, -44, column), ob(Kind::Pillar, 30, -44, column),
                   ob(Kind::Wreck, -50, 32, heap, 25), ob(Kind::Wreck, 52, -58, heap, -30), ob(Kind::Wreck, 54, 30, heap, -60),
                   ob(Kind::Ramp, -56, -14, kicker, 90), ob(Kind::Ramp, 56, -14, kicker, -90)};
    p.opponentSpots = spots({{0, 24}, {-20, 20}, {20, 20}, {-36, -4}, {36, -4}, {-36, -24}, {36, -24}, {-20, -46},
                             {20, -46}, {-46, 8}, {46, 8}, {-60, -34}, {60, -34}, {-40, 40}, {40, 40}, {0, -62},
                             {-22, -70}, {22, -70}, {-62, 14}, {62, 14}, {-26, 46}, {26, 46}});
    p.propSpots = spots({{-14, 36}, {14, 36}, {-44, -10}, {44, -10}, {-20, -10}, {20, -10}, {-50, -50}, {40, -60},
                         {-8, -56}, {8, -56}, {-64, 0}, {64, 0}, {-30, 30}, {30, 30}});
    return p;
}

// The footprint of an obstacle as a rectangle: centre, axes and half sizes on the ground plane.
bool nearFootprint(const ArenaPlan::Obstacle& o, glm::vec2 p, float margin) {
    float a = glm::radians(o.yaw);
    glm::vec2 right(std::cos(a), -std::sin(a)), forward(std::sin(a), std::cos(a));
    glm::vec2 d = p - glm::vec2(o.centre.x, o.centre.z);
    // How far the point lies beyond each pair of sides, measured in the obstacle's own axes;
    // negative means between them. Clamping to zero below makes a point inside count as distance
    // 0, and one past a corner is measured straight to that corner, so the margin rounds the
    // corners off.
    glm::vec2 local(std::abs(glm::dot(d, right)) - o.size.x * 0.5f, std::abs(glm::dot(d, forward)) - o.size.z * 0.5f);
    return glm::length(glm::max(local, glm::vec2(0.0f))) <= margin;
}
} // namespace

const std::vector<ArenaPlan>& ArenaPlan::all() {
    // Built on the first call and kept until the program ends, so references and pointers into the
    // list stay valid. The order has to follow the episode numbers, because ofEpisode() indexes by
    // position.
    static const std::vector<ArenaPlan> plans{dustBowl(), steelYard(), ironPit()};
    return plans;
}

const ArenaPlan& ArenaPlan::ofEpisode(int episode) {
    const auto& plans = all();
    // Episodes out of range fall back to the nearest arena: 0 gives the first and 7 the third. The
    // clamp needs at least one plan in the list.
    return plans[size_t(std::clamp(episode, 1, int(plans.size())) - 1)];
}

const ArenaPlan* ArenaPlan::named(const std::string& name) {
    // The match is exact, including upper and lower case. The pointer leads into the shared list,
    // so the caller must not delete it.
    for (const auto& p : all())
        if (p.name == name) return &p;
    return nullptr;
}

bool ArenaPlan::onFloor(glm::vec2 p, float margin) const {
    glm::vec2 d = glm::abs(p - centre);
    // Shrinking the half size first moves the walls inwards by the margin. A margin larger than
    // the half size leaves a negative limit, which no point meets.
    glm::vec2 h = halfSize - margin;
    if (d.x > h.x || d.y > h.y) return false;
    // A slanted wall is as far from the centre as the straight ones, which puts its points at d.x
    // + d.y = apothem * sqrt(2). For the iron pit with a margin of 5 the limit is 70 * 1.414,
    // about 99; the spot (-62, 14) gives 62 + 29 = 91 and passes.
    return shape == Shape::Rectangle || d.x + d.y <= h.x * kSqrt2;
}

bool ArenaPlan::blocked(glm::vec2 p, float margin) const {
    for (const auto& o : obstacles)
        if (nearFootprint(o, p, margin)) return true;
    return false;
}

bool ArenaPlan::inGarageLane(glm::vec2 p) const {
    // The lane is fixed in world coordinates, not relative to the arena's centre: x between -12
    // and 12 and z above 60 - 26 = 34. Points exactly on its edges are outside it.
    return std::abs(p.x) < kGarageLaneHalfWidth && p.y > kNorthWall - kGarageLaneDepth;
}

std::vector<glm::vec2> ArenaPlan::outline() const {
    const glm::vec2 c = centre, h = halfSize;
    // In both shapes the first two corners are the ends of the north wall, from -x to +x.
    // problems() relies on that order to measure the wall.
    if (shape == Shape::Rectangle) return {c + glm::vec2(-h.x, h.y), c + h, c + glm::vec2(h.x, -h.y), c - h};
    // Half the side of a regular octagon with this apothem. With 75 it is about 31.1, which leaves
    // a north wall about 62 wide for a garage lane of 24.
    float s = h.x * std::tan(glm::radians(22.5f));
    return {c + glm::vec2(-s, h.y), c + glm::vec2(s, h.y),   c + glm::vec2(h.x, s),   c + glm::vec2(h.x, -s),
            c + glm::vec2(s, -h.y), c + glm::vec2(-s, -h.y), c + glm::vec2(-h.x, -s), c + glm::vec2(-h.x, s)};
}

float ArenaPlan::yawToCentre(glm::vec3 p) const {
    // Taking x before z in atan2 makes yaw 0 face +z and 90 face +x. From (-46, 12) towards a
    // centre at (0, 0) it gives about 104.6 degrees.
    return glm::degrees(std::atan2(centre.x - p.x, centre.y - p.z));
}

std::vector<std::string> ArenaPlan::problems() const {
    std::vector<std::string> out;
    auto fault = [&](std::string text) { out.push_back(fmt::format("arena {}: {}", name, text)); };
    const glm::vec2 spawn(ArenaLevelData::kPlayerSpawn.x, ArenaLevelData::kPlayerSpawn.z);
    auto north = outline();
    if (std::abs(north[0].y - kNorthWall) > 0.01f || north[1].x - north[0].x < 2 * kGarageLaneHalfWidth)
        fault("the north wall has no room for the garage at z = 60");
    if (!onFloor(spawn, 10.0f) || blocked(spawn, ArenaLevelData::kSpawnClearance)) fault("the player's spawn is not clear");
    int pits = 0;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const auto& o = obstacles[i];
        glm::vec2 at(o.centre.x, o.centre.z);
        pits += o.kind == Kind::Pit;
        // Half the diagonal reaches the corners whatever the yaw, so no rotation is needed. It is
        // stricter than the real shape: a container of 2.6 by 12 needs about 6.1 to the walls even
        // when it stands parallel to them.
        if (!onFloor(at, glm::length(glm::vec2(o.size.x, o.size.z)) * 0.5f)) fault(fmt::format("obstacle {} runs into the walls", i + 1));
        // This measures from the middle of the north wall, so an obstacle must keep more than 26
        // from that point in every direction.
        if (nearFootprint(o, {0.0f, kNorthWall}, kGarageLaneDepth)) fault(fmt::format("obstacle {} stands in front of the garage", i + 1));
    }
    if (pits > 1) fault("more than one pit");
    // Spots: on the floor, off the obstacles, clear of the spawn and the garage lane, apart from each other.
    std::vector<glm::vec2> taken;
    auto check = [&](const std::vector<glm::vec3>& list, const char* what, float margin) {
        for (size_t i = 0; i < list.size(); ++i) {
            glm::vec2 p(list[i].x, list[i].z);
            std::string spot = fmt::format("{} spot {} ({}, {})", what, i + 1, p.x, p.y);
            if (!onFloor(p, 5.0f)) fault(spot + " is too near the walls");
            if (blocked(p, margin)) fault(spot + " is on an obstacle");
            if (inGarageLane(p)) fault(spot + " blocks the garage lane");
            if (glm::distance(p, spawn) < ArenaLevelData::kSpawnClearance) fault(spot + " stands on the player's spawn");
            for (auto q : taken)
                if (glm::distance(p, q) < 2 * ArenaLevelData::kMinSpacing) fault(spot + " crowds another spot");
            // Added only after the comparison, or the spot would crowd itself. Each close pair is
            // therefore reported once, at the later spot.
            taken.push_back(p);
        }
    };
    check(opponentSpots, "opponent", 4.0f);
    check(propSpots, "prop", 2.5f);
    return out;
}

} // namespace game
