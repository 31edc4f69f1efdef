/*
 * Paints the game's sprites from distance formulas and registers the painters by name. A painter
 * gives the colour of one point, in coordinates from 0 to 1 with y pointing down; shapes are
 * joined with min, cut with max, and turned into opacity by cover(). Sprites made through sprite()
 * are white with a varying alpha, while the crowd, radar dial and coin bring their own colours.
 * addToLibrary() hands over functions, not finished pictures.
 */
#include "game/presentation/GamePictures.hpp"

#include "engine/render/PicturePaint.hpp"
#include "engine/render/TextureLibrary.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::cover;
using engine::paint;
using engine::Picture;
using engine::Rgba;
using engine::sdBox;
using engine::sdCircle;
using engine::sdPolygon;

// A steady per-cell random number in 0..1, so the crowd looks the same every run.
float hash(int x, int y, int seed) {
    // Unsigned arithmetic is needed here because these products are meant to wrap around.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 24 bits fit a float exactly, and dividing by their maximum makes both 0 and 1
    // possible results.
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

// White shape on transparent: interface sprites take their colour from the widget.
Picture sprite(int size, const std::function<float(glm::vec2, float)>& coverage) {
    // The colour stays white even where alpha is 0, so filtering between neighbouring texels
    // brings in no dark edge.
    return paint(size, size, [&coverage](glm::vec2 uv, float px) { return Rgba(1, 1, 1, coverage(uv, px)); });
}

std::vector<glm::vec2> starPoints(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes round in steps of 36 degrees; even points are tips and odd
        // ones notches.
        float a = -1.5707963f + float(i) * 3.14159265f / 5.0f;
        float r = i % 2 ? inner : outer;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// A star is not convex: union of the five triangles from the centre.
float sdStar(glm::vec2 p, glm::vec2 c, float outer, float inner) {
    auto pts = starPoints(c, outer, inner);
    float d = 1e9f;
    for (int i = 0; i < 10; i += 2) {
        // Each piece is a kite of the centre, a tip and the notches on both sides. For the first
        // tip the left notch wraps round: (0 + 9) % 10 is point 9.
        glm::vec2 a = pts[size_t((i + 9) % 10)], tip = pts[size_t(i)], b = pts[size_t(i + 1)];
        d = std::min(d, sdPolygon(p, {a, tip, b, c}));
    }
    // The kites meet along lines from the centre where the distance is 0, which would show as
    // faint seams; this disc covers them nearly out to the notches.
    return std::min(d, sdCircle(p, c, inner * 0.95f));
}

Picture crowd(int frame) {
    Picture pic = paint(128, 128, [frame](glm::vec2 uv, float) {
        // Rows of spectators: a dot per seat, colours shuffled, heads bob with the frame.
        const int cols = 8, rows = 8;
        // The whole part picks the seat and the remainder is the place within it: uv.x = 0.3 gives
        // 2.4, so column 2 at 0.4 of its width.
        int cx = int(uv.x * cols), cy = int(uv.y * rows);
        glm::vec2 cell{uv.x * cols - float(cx), uv.y * rows - float(cy)};
        // Neighbouring seats move on alternate frames: seat (0, 0) rests in frames 0 and 2 and
        // shifts in 1 and 3. The hash fixes whether a seat shifts down or up.
        float bob = (hash(cx, cy, 77) > 0.5f ? 1.0f : -1.0f) * 0.08f * float((frame + cx + cy) % 2);
        glm::vec3 shirts[] = {{0.85f, 0.2f, 0.2f}, {0.2f, 0.45f, 0.85f}, {0.95f, 0.8f, 0.2f}, {0.25f, 0.7f, 0.3f},
                              {0.95f, 0.95f, 0.95f}, {0.9f, 0.45f, 0.1f}, {0.6f, 0.3f, 0.7f}};
        // The seed changes every second frame, so frames 0 and 1 share their shirts, and 2 and 3
        // share another set. The factor 6.99 keeps the index at 6 even when the hash is exactly 1.
        glm::vec3 shirt = shirts[int(hash(cx, cy, 9 + frame / 2) * 6.99f)];
        glm::vec3 seat(0.25f, 0.27f, 0.3f);
        // Distances here are in seat units. A seat is 16 pixels wide, so 0.06 softens the edge by
        // about one pixel.
        float body = cover(sdBox(cell, {0.5f, 0.78f + bob}, {0.3f, 0.22f}, 0.12f), 0.06f);
        float head = cover(sdCircle(cell, {0.5f, 0.38f + bob}, 0.17f), 0.06f);
        // This seed leaves the frame out, so a spectator keeps the same skin while the shirts
        // change.
        glm::vec3 skin = hash(cx, cy, 4) > 0.5f ? glm::vec3(0.93f, 0.75f, 0.6f) : glm::vec3(0.55f, 0.38f, 0.26f);
        glm::vec3 c = glm::mix(seat, shirt, body);
        c = glm::mix(c, skin, head);
        return Rgba(c, 1);
    });
    pic.tiles = true; // the stands repeat it along their rows
    return pic;
}

Picture radarBackground() {
    return paint(256, 256, [](glm::vec2 uv, float px) {
        glm::vec2 c{0.5f, 0.5f};
        float r = glm::length(uv - c);
        float disc = cover(r - 0.49f, px);
        // Doubling the radius runs the shade from the centre to nearly its darker end at the
        // disc's edge.
        glm::vec3 col = glm::mix(glm::vec3(0.05f, 0.22f, 0.12f), glm::vec3(0.02f, 0.1f, 0.06f), r * 2.0f);
        float lines = 0;
        for (float rr : {0.16f, 0.32f, 0.48f}) lines = std::max(lines, cover(std::fabs(r - rr) - 0.003f, px));
        // The cross is cut off at the outermost ring's radius, 0.48, so that it does not run into
        // the rim.
        lines = std::max(lines, cover(std::fabs(uv.x - 0.5f) - 0.002f, px) * (r < 0.48f ? 1.0f : 0.0f));
        lines = std::max(lines, cover(std::fabs(uv.y - 0.5f) - 0.002f, px) * (r < 0.48f ? 1.0f : 0.0f));
        col = glm::mix(col, glm::vec3(0.35f, 0.95f, 0.5f), lines * 0.55f);
        float rim = cover(std::fabs(r - 0.485f) - 0.008f, px);
        col = glm::mix(col, glm::vec3(0.8f, 0.85f, 0.9f), rim);
        return Rgba(col, disc * 0.88f);
    });
}

Picture radarCompass() {
    return paint(128, 128, [](glm::vec2 uv, float px) {
        float a = 0;
        // A north triangle and three small ticks.
        a = std::max(a, cover(sdPolygon(uv, {{0.5f, 0.0f}, {0.56f, 0.1f}, {0.44f, 0.1f}}), px));
        a = std::max(a, cover(sdBox(uv, {0.5f, 0.97f}, {0.012f, 0.03f}), px));
        a = std::max(a, cover(sdBox(uv, {0.03f, 0.5f}, {0.03f, 0.012f}), px));
        a = std::max(a, cover(sdBox(uv, {0.97f, 0.5f}, {0.03f, 0.012f}), px));
        return Rgba(1.0f, 0.92f, 0.6f, a);
    });
}

Picture radarSweep() {
    return paint(256, 256, [](glm::vec2 uv, float px) {
        glm::vec2 p = uv - 0.5f;
        float r = glm::length(p);
        // A fading wedge trailing anticlockwise from straight up.
        float ang = std::atan2(p.x, -p.y);
        // The angle is 0 straight up and grows clockwise; this brings the left half from negative
        // values to between pi and a full turn, so the wedge is one unbroken range.
        if (ang < 0) ang += 6.2831853f;
        // The wedge covers the last 0.78 radians, about 45 degrees, before straight up. At 5.89
        // the trail is 0.5, and its square times 0.5 gives an alpha of 0.125.
        float trail = ang > 5.5f ? (ang - 5.5f) / 0.78f : 0.0f;
        float a = trail * trail * cover(r - 0.48f, px) * 0.5f;
        return Rgba(0.45f, 1.0f, 0.55f, a);
    });
}

// The one coloured sprite: gold whatever the widget's tint.
Picture coin() {
    return paint(64, 64, [](glm::vec2 uv, float px) {
        glm::vec2 c{0.5f, 0.5f};
        float outer = cover(sdCircle(uv, c, 0.46f), px);
        float inner = cover(sdCircle(uv, c, 0.36f), px);
        float star = cover(sdStar(uv, c, 0.24f, 0.1f), px);
        Rgba rim(0.85f, 0.55f, 0.05f, outer);
        Rgba face(1.0f, 0.8f, 0.15f, inner);
        Rgba mark(1.0f, 0.93f, 0.55f, star);
        // The discs are stacked from the rim up; the wider rim shows only as a ring around the
        // face.
        return engine::over(mark, engine::over(face, rim));
    });
}

Picture truckIcon() {
    return paint(128, 64, [](glm::vec2 uv, float px) {
        // The picture is twice as wide as it is tall, so y is halved to keep the wheels round.
        glm::vec2 p{uv.x, uv.y * 0.5f};
        float d = sdBox(p, {0.5f, 0.2f}, {0.36f, 0.06f}, 0.02f);
        d = std::min(d, sdBox(p, {0.58f, 0.12f}, {0.14f, 0.05f}, 0.02f));
        float wheels = std::min(sdCircle(p, {0.24f, 0.34f}, 0.13f), sdCircle(p, {0.76f, 0.34f}, 0.13f));
        float hubs = std::min(sdCircle(p, {0.24f, 0.34f}, 0.05f), sdCircle(p, {0.76f, 0.34f}, 0.05f));
        // Hubs keep 40% of the opacity, which sets them off from the tyres without a second
        // colour.
        return Rgba(1, 1, 1, std::max(cover(std::min(d, wheels), px), 0.0f) * (1.0f - 0.6f * cover(hubs, px)));
    });
}

Picture star() {
    return sprite(64, [](glm::vec2 p, float px) { return cover(sdStar(p, {0.5f, 0.53f}, 0.47f, 0.2f), px); });
}

Picture driverIcon() {
    return sprite(64, [](glm::vec2 p, float px) {
        // The maximum with a half-plane cuts the circle off flat below y = 0.62.
        float helmet = std::max(sdCircle(p, {0.5f, 0.45f}, 0.32f), p.y - 0.62f);
        float visor = sdBox(p, {0.56f, 0.45f}, {0.22f, 0.07f}, 0.04f);
        float shoulders = sdBox(p, {0.5f, 0.9f}, {0.36f, 0.16f}, 0.12f);
        // The maximum with the negated visor cuts a hole in the helmet, and the minimum then adds
        // the shoulders.
        return cover(std::min(std::max(helmet, -visor), shoulders), px);
    });
}

Picture radarEnemy() {
    return sprite(16, [](glm::vec2 p, float px) { return cover(sdCircle(p, {0.5f, 0.5f}, 0.42f), px); });
}

Picture radarPlayer() {
    return sprite(16, [](glm::vec2 p, float px) {
        // Subtracting 0.02 grows the triangle by that much and rounds its corners.
        return cover(sdPolygon(p, {{0.5f, 0.08f}, {0.88f, 0.9f}, {0.12f, 0.9f}}) - 0.02f, px);
    });
}

} // namespace

void GamePictures::addToLibrary() {
    using engine::TextureLibrary;
    static bool added = false;
    if (added) return;
    added = true;
    // The index is captured by value because the painter can run long after the loop variable is
    // gone.
    for (int i = 0; i < 4; ++i) TextureLibrary::add("crowd" + std::to_string(i), [i] { return crowd(i); });
    TextureLibrary::add("radar_bg", radarBackground);
    TextureLibrary::add("radar_compass", radarCompass);
    TextureLibrary::add("radar_sweep", radarSweep);
    TextureLibrary::add("radar_enemy", radarEnemy);
    TextureLibrary::add("radar_player", radarPlayer);
    TextureLibrary::add("coin", coin);
    TextureLibrary::add("star", star);
    TextureLibrary::add("truck_icon", truckIcon);
    TextureLibrary::add("driver_icon", driverIcon);
}

} // namespace game
