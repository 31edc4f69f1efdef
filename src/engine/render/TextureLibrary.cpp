/*
 * Paints named textures and interface sprites in code, on demand. makers maps each name to the
 * function that paints it, and cache keeps what find has painted on first request. add replaces a
 * maker and discards the painted result, while dropPixels frees only the bytes, which pixels
 * paints again when needed. The built-in painters use hash noise for surfaces and signed distances
 * for sprites, and give the same picture each time, so a dropped one can be rebuilt.
 */
#include "engine/render/TextureLibrary.hpp"

#include "engine/render/PicturePaint.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace engine {
namespace {

// Mixes cell and seed into a repeatable value from 0 to 1, both ends included. Unsigned arithmetic
// makes the overflow well defined.
float hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

// Tileable value noise over a `period`-cell grid.
float noise(float u, float v, int period, int seed) {
    float x = u * float(period), y = v * float(period);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // Wraps the grid so opposite edges share values: with period 8, column 8 reads column 0. The
    // added period and second modulo are for negatives, as -1 % 8 is -1 in C++ and has to become
    // 7.
    auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), sx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx), sy);
}

float fbm(float u, float v, int period, int seed) {
    float sum = 0, amp = 0.5f, total = 0;
    for (int o = 0; o < 4; ++o) {
        // Doubling the period keeps each octave a whole number of cells, so the sum still tiles: a
        // period of 8 gives 8, 16, 32 and 64.
        sum += noise(u, v, period << o, seed + o) * amp;
        total += amp;
        amp *= 0.5f;
    }
    // The weights add up to 0.9375, so dividing brings the result back to the range 0 to 1.
    return sum / total;
}

// White shape on transparent: interface sprites take their colour from the widget.
Shader mask(std::function<float(glm::vec2, float)> coverage) {
    return [coverage](glm::vec2 uv, float px) { return Rgba(1, 1, 1, coverage(uv, px)); };
}

Picture dirt() {
    return paint(256, 256, [](glm::vec2 uv, float) {
        float n = fbm(uv.x, uv.y, 8, 11);
        // Scaling by the picture's own size gives one grit value per pixel; change both together.
        float grit = hash(int(uv.x * 256), int(uv.y * 256), 3);
        glm::vec3 c = glm::mix(glm::vec3(0.55f, 0.42f, 0.29f), glm::vec3(0.72f, 0.58f, 0.41f), n);
        c *= 0.92f + 0.12f * grit;
        // Tyre marks: two wavy double bands across the tile.
        for (int k = 0; k < 2; ++k) {
            // The wave makes one or two whole turns across the tile, so its centre line meets at
            // the left and right edges.
            float y = 0.3f + 0.4f * float(k) + 0.06f * std::sin(uv.x * 6.2831853f * float(k + 1));
            for (float off : {-0.035f, 0.035f}) {
                float d = std::fabs(uv.y - y - off);
                float band = std::clamp(1.0f - d / 0.014f, 0.0f, 1.0f);
                float tread = 0.75f + 0.25f * std::sin(uv.x * 256.0f);
                c *= 1.0f - 0.28f * band * tread;
            }
        }
        return Rgba(c, 1);
    });
}

Picture concrete() {
    return paint(128, 128, [](glm::vec2 uv, float) {
        float n = fbm(uv.x, uv.y, 4, 21);
        float g = 0.62f + 0.16f * n + 0.06f * (hash(int(uv.x * 128), int(uv.y * 128), 5) - 0.5f);
        // Slab joints.
        float joint = (std::fmod(uv.y * 2.0f, 1.0f) < 0.02f || std::fmod(uv.x * 2.0f + (uv.y > 0.5f ? 0.5f : 0.0f), 1.0f) < 0.012f) ? 0.78f : 1.0f;
        // Vertical joints lie at u = 0 and 0.5 in the first half of v but at 0.25 and 0.75 in the
        // second, which staggers the slabs. At 128 pixels each limit catches a single line of
        // pixels.
        return Rgba(glm::vec3(g, g * 0.99f, g * 0.96f) * joint, 1);
    });
}

Picture hazard() {
    return paint(64, 64, [](glm::vec2 uv, float px) {
        float s = std::fmod(uv.x + uv.y, 0.5f) / 0.5f;
        // Negative for s from 0.25 to 0.75, which is the yellow half of each stripe pair. The
        // factor 0.5 turns s back into uv units, as cover expects.
        float k = cover((std::fabs(s - 0.5f) - 0.25f) * 0.5f, px);
        glm::vec3 yellow(0.98f, 0.78f, 0.08f), black(0.09f, 0.09f, 0.09f);
        return Rgba(glm::mix(black, yellow, k), 1);
    });
}

Picture checker() {
    return paint(64, 64, [](glm::vec2 uv, float) {
        bool w = (int(uv.x * 8) + int(uv.y * 8)) % 2 == 0;
        return w ? Rgba(0.95f, 0.95f, 0.95f, 1) : Rgba(0.08f, 0.08f, 0.1f, 1);
    });
}

Picture tread() {
    return paint(64, 64, [](glm::vec2 uv, float) {
        // Chevron lugs along v.
        float lug = std::fmod(uv.y * 4.0f + std::fabs(uv.x - 0.5f) * 1.2f, 1.0f);
        // The lug fills 45% of each of four repeats. The bend depends on the distance from u =
        // 0.5, so both sides of the tile match.
        float g = lug < 0.45f ? 0.42f : 0.16f;
        return Rgba(g, g, g, 1);
    });
}

Picture wood() {
    return paint(64, 64, [](glm::vec2 uv, float px) {
        float grain = 0.5f + 0.5f * std::sin(uv.y * 60.0f + fbm(uv.x, uv.y, 4, 31) * 8.0f);
        glm::vec3 c = glm::mix(glm::vec3(0.72f, 0.56f, 0.34f), glm::vec3(0.86f, 0.71f, 0.47f), grain);
        // Plank edges and a frame.
        float plank = std::fmod(uv.y * 3.0f, 1.0f);
        if (plank < 0.04f) c *= 0.7f;
        float frame = sdBox(uv, {0.5f, 0.5f}, {0.44f, 0.44f});
        // Negating the distance selects what lies outside the box, so the outer 0.06 of the
        // picture darkens as the frame.
        c *= 1.0f - 0.3f * cover(-frame, px);
        return Rgba(c, 1);
    });
}

Picture chevron() {
    return paint(64, 64, [](glm::vec2 uv, float) {
        float v = std::fmod(uv.y + std::fabs(uv.x - 0.5f), 0.5f);
        return v < 0.22f ? Rgba(0.95f, 0.96f, 0.98f, 1) : Rgba(0.2f, 0.42f, 0.68f, 1);
    });
}

Picture metal() {
    return paint(64, 64, [](glm::vec2 uv, float) {
        // Squeezing u by 0.2 stretches the noise into streaks along u. The sum stays at or below
        // 0.95, so the rivets at 1 stand out.
        float brushed = 0.8f + 0.1f * noise(uv.x * 0.2f, uv.y, 32, 41) + 0.05f * hash(int(uv.x * 64), int(uv.y * 8), 2);
        // Rivets at the corners.
        float r = std::min({glm::length(uv - glm::vec2(0.1f)), glm::length(uv - glm::vec2(0.9f, 0.1f)),
                            glm::length(uv - glm::vec2(0.1f, 0.9f)), glm::length(uv - glm::vec2(0.9f))});
        if (r < 0.04f) brushed = 1.0f;
        return Rgba(brushed, brushed, brushed, 1);
    });
}

Picture grass() {
    return paint(64, 64, [](glm::vec2 uv, float) {
        float n = fbm(uv.x, uv.y, 8, 51);
        return Rgba(glm::mix(glm::vec3(0.28f, 0.45f, 0.18f), glm::vec3(0.45f, 0.6f, 0.25f), n), 1);
    });
}

Picture shadowBlob() {
    return paint(64, 64, [](glm::vec2 uv, float) {
        float r = glm::length(uv - 0.5f) * 2.0f;
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // Fades smoothly from 0.7 at the centre to nothing at r = 1, the middle of each side, so
        // no square edge shows.
        return Rgba(0, 0, 0, a * a * (3 - 2 * a) * 0.7f);
    });
}

Picture glow() {
    return paint(64, 64, [](glm::vec2 uv, float) {
        float r = glm::length(uv - 0.5f) * 2.0f;
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        return Rgba(1, 1, 1, a * a);
    });
}

Picture puff() {
    return paint(64, 64, [](glm::vec2 uv, float) {
        float r = glm::length(uv - 0.5f) * 2.0f;
        float n = fbm(uv.x, uv.y, 4, 61);
        // Noise makes the outline ragged: alpha runs out at r = 1.25 where n is 0 and at about
        // 0.77 where n is 1.
        float a = std::clamp(1.0f - r * (0.8f + 0.5f * n), 0.0f, 1.0f);
        return Rgba(1, 1, 1, a * a * (3 - 2 * a));
    });
}

std::map<std::string, TextureLibrary::Maker>& makers() {
    static std::map<std::string, TextureLibrary::Maker> m = [] {
        std::map<std::string, TextureLibrary::Maker> t;
        auto sprite = [&t](const std::string& name, std::function<float(glm::vec2, float)> f, int size = 64) {
            // f and size are copied into the stored maker; the reference to t is used only while
            // the table is being filled.
            t[name] = [f, size] { return paint(size, size, mask(f)); };
        };
        t["white"] = [] { return paint(4, 4, [](glm::vec2, float) { return Rgba(1); }); };
        t["dirt"] = dirt;
        t["concrete"] = concrete;
        t["hazard"] = hazard;
        t["checker"] = checker;
        t["tread"] = tread;
        t["wood"] = wood;
        t["chevron"] = chevron;
        t["metal"] = metal;
        t["grass"] = grass;
        t["shadow"] = shadowBlob;
        t["glow"] = glow;
        t["puff"] = puff;

        sprite("circle", [](glm::vec2 p, float px) { return cover(sdCircle(p, {0.5f, 0.5f}, 0.47f), px); });
        // Taking the absolute distance to a circle leaves a band around it, here from radius 0.35
        // to 0.47.
        sprite("ring", [](glm::vec2 p, float px) { return cover(std::fabs(sdCircle(p, {0.5f, 0.5f}, 0.41f)) - 0.06f, px); });
        sprite("padlock", [](glm::vec2 p, float px) {
            float body = sdBox(p, {0.5f, 0.66f}, {0.3f, 0.24f}, 0.06f);
            float shackle = std::fabs(sdBox(p, {0.5f, 0.36f}, {0.17f, 0.2f}, 0.17f)) - 0.055f;
            // Cuts the outline off below 0.5, leaving an arch whose legs end inside the body,
            // which begins at 0.42.
            shackle = std::max(shackle, p.y - 0.5f);
            float hole = std::min(sdCircle(p, {0.5f, 0.62f}, 0.06f), sdBox(p, {0.5f, 0.72f}, {0.025f, 0.08f}));
            // max with a negated distance subtracts a shape, which opens the keyhole.
            return cover(std::max(std::min(body, shackle), -hole), px);
        });
        auto tri = [](std::vector<glm::vec2> pts) {
            // Subtracting 0.02 grows the triangle by that much and rounds its corners.
            return [pts](glm::vec2 p, float px) { return cover(sdPolygon(p, pts) - 0.02f, px); };
        };
        sprite("arrow_left", tri({{0.18f, 0.5f}, {0.78f, 0.14f}, {0.78f, 0.86f}}));
        sprite("arrow_right", tri({{0.82f, 0.5f}, {0.22f, 0.86f}, {0.22f, 0.14f}}));
        sprite("arrow_up", tri({{0.5f, 0.16f}, {0.86f, 0.78f}, {0.14f, 0.78f}}));
        sprite("arrow_down", tri({{0.5f, 0.84f}, {0.14f, 0.22f}, {0.86f, 0.22f}}));
        sprite("play", tri({{0.8f, 0.5f}, {0.28f, 0.82f}, {0.28f, 0.18f}}));
        sprite("pause", [](glm::vec2 p, float px) {
            return cover(std::min(sdBox(p, {0.34f, 0.5f}, {0.1f, 0.32f}, 0.03f), sdBox(p, {0.66f, 0.5f}, {0.1f, 0.32f}, 0.03f)), px);
        });
        sprite("wrench", [](glm::vec2 p, float px) {
            float handle = sdSegment(p, {0.25f, 0.78f}, {0.62f, 0.4f}, 0.08f);
            float head = sdCircle(p, {0.68f, 0.32f}, 0.2f);
            float jaw = sdBox(p, {0.78f, 0.22f}, {0.1f, 0.08f});
            return cover(std::max(std::min(handle, head), -jaw), px);
        });
        sprite("mirror", [](glm::vec2 p, float px) {
            float frame = std::fabs(sdBox(p, {0.5f, 0.45f}, {0.4f, 0.2f}, 0.1f)) - 0.05f;
            float stem = sdBox(p, {0.5f, 0.75f}, {0.05f, 0.12f});
            float car = sdBox(p, {0.5f, 0.47f}, {0.16f, 0.06f}, 0.03f);
            return cover(std::min({frame, stem, car}), px);
        });
        sprite("handbrake", [](glm::vec2 p, float px) {
            float ring = std::fabs(sdCircle(p, {0.5f, 0.5f}, 0.38f)) - 0.05f;
            float stem = sdBox(p, {0.43f, 0.5f}, {0.05f, 0.2f});
            float bowl = std::fabs(sdBox(p, {0.5f, 0.41f}, {0.08f, 0.09f}, 0.08f)) - 0.05f;
            // Keeps the part right of the stem's centre line, so stem and bowl join into a P.
            bowl = std::max(bowl, 0.43f - p.x);
            return cover(std::min({ring, stem, bowl}), px);
        });
        sprite("gas", [](glm::vec2 p, float px) {
            float pedal = sdBox(p, {0.5f, 0.5f}, {0.2f, 0.4f}, 0.08f);
            // Seven bands along v; 0.14 is close to 1/7 and brings the repeat back to uv units,
            // making each band about 0.05 wide.
            float ribs = std::fabs(std::fmod(p.y * 7.0f, 1.0f) - 0.5f) * 0.14f - 0.025f;
            // The inner max limits the bands to the smaller box, and the outer one cuts them out,
            // so the rim stays whole.
            return cover(std::max(pedal, -std::max(ribs, sdBox(p, {0.5f, 0.5f}, {0.12f, 0.32f}))), px);
        });
        sprite("brake", [](glm::vec2 p, float px) {
            float pedal = sdBox(p, {0.5f, 0.55f}, {0.36f, 0.28f}, 0.1f);
            float ribs = std::fabs(std::fmod(p.x * 6.0f, 1.0f) - 0.5f) * 0.16f - 0.03f;
            return cover(std::max(pedal, -std::max(ribs, sdBox(p, {0.5f, 0.55f}, {0.28f, 0.2f}))), px);
        });
        sprite("gear", [](glm::vec2 p, float px) {
            glm::vec2 d = p - 0.5f;
            float a = std::atan2(d.y, d.x);
            // The cosine has eight peaks a turn; tripling and clamping it flattens them into teeth
            // between radius 0.29 and 0.43.
            float teeth = 0.36f + 0.07f * std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
            float body = glm::length(d) - teeth;
            return cover(std::max(body, -(glm::length(d) - 0.14f)), px);
        });
        sprite("speaker", [](glm::vec2 p, float px) {
            float cone = sdPolygon(p, {{0.18f, 0.38f}, {0.34f, 0.38f}, {0.56f, 0.18f}, {0.56f, 0.82f}, {0.34f, 0.62f}, {0.18f, 0.62f}});
            float wave = std::max(std::fabs(sdCircle(p, {0.5f, 0.5f}, 0.3f)) - 0.035f, 0.62f - p.x);
            return cover(std::min(cone, wave), px);
        });
        sprite("music", [](glm::vec2 p, float px) {
            float heads = std::min(sdCircle(p, {0.3f, 0.74f}, 0.12f), sdCircle(p, {0.7f, 0.66f}, 0.12f));
            float stems = std::min(sdBox(p, {0.39f, 0.46f}, {0.035f, 0.28f}), sdBox(p, {0.79f, 0.38f}, {0.035f, 0.28f}));
            float beam = sdPolygon(p, {{0.355f, 0.18f}, {0.825f, 0.1f}, {0.825f, 0.22f}, {0.355f, 0.3f}});
            return cover(std::min({heads, stems, beam}), px);
        });
        sprite("trophy", [](glm::vec2 p, float px) {
            float cup = std::max(sdCircle(p, {0.5f, 0.3f}, 0.3f), p.y - 0.34f);
            cup = std::min(cup, sdBox(p, {0.5f, 0.22f}, {0.3f, 0.1f}));
            float handles = std::fabs(sdCircle(p, {0.5f, 0.3f}, 0.36f)) - 0.035f;
            handles = std::max(handles, std::max(p.y - 0.42f, 0.12f - p.y));
            float stem = sdBox(p, {0.5f, 0.62f}, {0.05f, 0.12f});
            float base = sdBox(p, {0.5f, 0.82f}, {0.22f, 0.07f}, 0.03f);
            return cover(std::min({cup, handles, stem, base}), px);
        });
        sprite("flag", [](glm::vec2 p, float px) {
            float pole = sdBox(p, {0.2f, 0.5f}, {0.035f, 0.42f});
            float cloth = sdBox(p, {0.52f, 0.32f}, {0.3f, 0.22f});
            // Cells of 0.1 are counted from the cloth's corner, so no negative value is truncated
            // inside the cloth.
            bool dark = (int((p.x - 0.22f) * 10.0f) + int((p.y - 0.1f) * 10.0f)) % 2 == 0;
            // The pole overlaps the cloth, so the sum can pass 1; paint clamps it.
            return cover(pole, px) + cover(cloth, px) * (dark ? 1.0f : 0.35f);
        });
        sprite("lock_overlay", [](glm::vec2 p, float px) {
            return cover(sdBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.1f), px) * 0.65f;
        });
        return t;
    }();
    return m;
}

// Entries stay in place while others are added, so a pointer from find lasts until add is called
// for the same name.
std::map<std::string, std::unique_ptr<Picture>>& cache() {
    static std::map<std::string, std::unique_ptr<Picture>> c;
    return c;
}

} // namespace

void TextureLibrary::add(const std::string& name, Maker maker) {
    makers()[name] = std::move(maker);
    cache().erase(name);
}

const Picture* TextureLibrary::find(const std::string& name) {
    if (auto it = cache().find(name); it != cache().end()) return it->second.get();
    auto& m = makers();
    auto it = m.find(name);
    if (it == m.end()) return nullptr;
    auto pic = std::make_unique<Picture>(it->second());
    // The engine's own surfaces tile; an added picture says so itself.
    static const char* surfaces[] = {"dirt", "concrete", "hazard", "checker", "tread", "wood", "chevron", "metal",
                                     "grass", "white"};
    // Goes by name alone, so a picture added under one of these names is marked as tiling too.
    if (std::find(std::begin(surfaces), std::end(surfaces), name) != std::end(surfaces)) pic->tiles = true;
    return (cache()[name] = std::move(pic)).get();
}

const Picture* TextureLibrary::pixels(const std::string& name) {
    auto* pic = const_cast<Picture*>(find(name));
    // Only the bytes are replaced, so pointers already handed out stay valid, and the maker has to
    // paint the same size as before.
    if (pic && pic->rgba.empty()) pic->rgba = makers()[name]().rgba;
    return pic;
}

void TextureLibrary::dropPixels(const std::string& name) {
    // Swapping with an empty vector releases the memory, which clear would keep. The entry stays,
    // so find still gives its size.
    if (auto it = cache().find(name); it != cache().end()) std::vector<uint8_t>().swap(it->second->rgba);
}

std::vector<std::string> TextureLibrary::names() {
    std::vector<std::string> out;
    for (auto& [n, _] : makers()) out.push_back(n);
    return out;
}

} // namespace engine
