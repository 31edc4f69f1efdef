#pragma once
#include <cstdint>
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

// The renderer's procedural pictures, made in code on first use: surface textures for materials
// ("dirt", "concrete", "hazard", "checker", "tread", "crowd0".."crowd3", "wood", "chevron", "metal",
// "grass") and interface sprites ("circle", "ring", "star", "coin", "padlock", "arrow_left",
// "arrow_right", "arrow_up", "arrow_down", "pause", "play", "wrench", "mirror", "handbrake", "gas",
// "brake", "gear", "speaker", "music", "trophy", "shadow", "glow", "puff", "radar_bg", "radar_compass",
// "radar_sweep", "radar_enemy", "radar_player", "flag", "lock_overlay", "truck_icon", "driver_icon").
class TextureLibrary {
public:
    // Null for an unknown name.
    static const Picture* find(const std::string& name);
    static bool has(const std::string& name) { return find(name) != nullptr; }
    static std::vector<std::string> names();
};

} // namespace engine
