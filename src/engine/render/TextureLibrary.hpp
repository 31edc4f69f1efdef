#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Surface textures repeat across a mesh; sprites are clamped at their edges.
    bool tiles = false;
};

// The renderer's procedural pictures, each made in code on first use. Built in: surface textures for
// materials ("dirt", "concrete", "hazard", "checker", "tread", "wood", "chevron", "metal", "grass",
// "white") and interface sprites ("circle", "ring", "padlock", "arrow_left", "arrow_right", "arrow_up",
// "arrow_down", "pause", "play", "wrench", "mirror", "handbrake", "gas", "brake", "gear", "speaker",
// "music", "trophy", "shadow", "glow", "puff", "flag", "lock_overlay"). A game adds its own art by name.
class TextureLibrary {
public:
    using Maker = std::function<Picture()>;

    // Makes `name` with `maker` on its next use; the picture sets its own `tiles`. Add before the name is
    // first drawn: the renderer keeps what it uploaded under a name. Adding a name again drops the
    // picture made for it, and the pointers find gave out for it.
    static void add(const std::string& name, Maker maker);
    // Null for an unknown name. Once the window has uploaded a picture its pixels may be gone
    // (dropPixels); its size and tiling stay.
    static const Picture* find(const std::string& name);
    // The picture with its pixels, painted again when they were dropped.
    static const Picture* pixels(const std::string& name);
    // Frees a made picture's pixels, keeping the rest: the renderer's copy is what draws it.
    static void dropPixels(const std::string& name);
    static bool has(const std::string& name) { return find(name) != nullptr; }
    static std::vector<std::string> names();
};

} // namespace engine
