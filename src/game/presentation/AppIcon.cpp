/*
 * Computes the icon one point at a time, in tile coordinates from 0 to 1 with y pointing down. The
 * lambda in paint() asks truck() for the colour over backdrop(), and each shape is laid over what
 * is beneath it, so the order of the calls decides what hides what. The rounded tile cuts the
 * result out at the end.
 */
#include "game/presentation/AppIcon.hpp"

#include "engine/render/PicturePaint.hpp"

#include <algorithm>
#include <cmath>

namespace game {

using engine::cover;
using engine::over;
using engine::Rgba;
using engine::sdBox;
using engine::sdCircle;

namespace {

const Rgba kSkyTop(0.11f, 0.14f, 0.24f, 1.0f);
const Rgba kSkyLow(0.78f, 0.42f, 0.2f, 1.0f);
const Rgba kDirt(0.36f, 0.24f, 0.15f, 1.0f);
const Rgba kHazardYellow(1.0f, 0.8f, 0.1f, 1.0f);
const Rgba kHazardBlack(0.1f, 0.1f, 0.1f, 1.0f);
const Rgba kBody(1.0f, 0.5f, 0.08f, 1.0f);
const Rgba kStripe(1.0f, 1.0f, 1.0f, 1.0f);
const Rgba kGlass(0.16f, 0.22f, 0.32f, 1.0f);
const Rgba kTyre(0.09f, 0.09f, 0.1f, 1.0f);
const Rgba kHub(0.72f, 0.74f, 0.78f, 1.0f);
const Rgba kLamp(1.0f, 0.93f, 0.55f, 1.0f);

Rgba layer(Rgba colour, float coverage) { return Rgba(glm::vec3(colour), colour.a * coverage); }

// Ground and sky inside the tile.
Rgba backdrop(glm::vec2 p, float px) {
    Rgba sky = glm::mix(kSkyTop, kSkyLow, std::clamp(p.y / 0.74f, 0.0f, 1.0f));
    Rgba c = over(layer(kDirt, cover(0.74f - p.y, px)), sky);
    // Stripes run diagonally, each 1/9 wide in x + y. The even offset of 10 keeps the fmod
    // argument positive without shifting the pattern: x + y = 0.5 gives 14.5, remainder 0.5, so
    // yellow.
    bool yellow = std::fmod((p.x + p.y) * 9.0f + 10.0f, 2.0f) < 1.0f;
    float band = cover(std::abs(p.y - 0.86f) - 0.045f, px);
    return over(layer(yellow ? kHazardYellow : kHazardBlack, band), c);
}

Rgba wheel(glm::vec2 p, glm::vec2 centre, float px, Rgba under) {
    float tyre = sdCircle(p, centre, 0.155f);
    // Tread blocks around the rim read as a big off-road tyre even at 64 pixels.
    glm::vec2 d = p - centre;
    // Twelve waves around the rim. Only the positive half is added to the distance, so it cuts
    // notches up to 0.012 deep and the tyre stays within its radius of 0.155.
    float tread = std::cos(std::atan2(d.y, d.x) * 12.0f) * 0.012f;
    Rgba c = over(layer(kTyre, cover(tyre + std::max(tread, 0.0f), px)), under);
    c = over(layer(kHub, cover(sdCircle(p, centre, 0.065f), px)), c);
    return over(layer(kBody, cover(sdCircle(p, centre, 0.025f), px)), c);
}

Rgba truck(glm::vec2 p, float px, Rgba under) {
    float bed = sdBox(p, {0.5f, 0.53f}, {0.36f, 0.085f}, 0.035f);
    float cab = sdBox(p, {0.6f, 0.38f}, {0.15f, 0.1f}, 0.05f);
    Rgba c = over(layer(kHazardBlack, cover(sdBox(p, {0.5f, 0.63f}, {0.26f, 0.03f}), px)), under);
    // The minimum of two distances is their union, so bed and cab are painted as one shape without
    // a seam.
    c = over(layer(kBody, cover(std::min(bed, cab), px)), c);
    c = over(layer(kGlass, cover(sdBox(p, {0.63f, 0.37f}, {0.085f, 0.055f}, 0.02f), px)), c);
    c = over(layer(kStripe, cover(sdBox(p, {0.5f, 0.535f}, {0.33f, 0.018f}), px)), c);
    for (float x : {0.53f, 0.6f, 0.67f}) c = over(layer(kLamp, cover(sdCircle(p, {x, 0.255f}, 0.022f), px)), c);
    // The wheels come last so that they cover the lower edge of the body.
    c = wheel(p, {0.27f, 0.66f}, px, c);
    return wheel(p, {0.73f, 0.66f}, px, c);
}

} // namespace

engine::Picture AppIcon::paint(int size) {
    return engine::paint(size, size, [](glm::vec2 p, float px) {
        float tile = sdBox(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.17f);
        Rgba inside = truck(p, px, backdrop(p, px));
        return layer(inside, cover(tile, px));
    });
}

} // namespace game
