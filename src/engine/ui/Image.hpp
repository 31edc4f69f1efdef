#pragma once
#include "engine/ui/Graphic.hpp"

#include <string>
#include <vector>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured rectangle or picture. `sprite` names a picture of the renderer's procedural set (empty: flat
// colour); fillAmount 0..1 cuts it for bars and timers when `filled`.
class Image : public Graphic {
public:
    std::string sprite;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;
    Color borderColor = Color::clear();
    // A picture decoded at run time (downloaded pictures): RGBA8, row-major.
    int pixelWidth = 0, pixelHeight = 0;
    std::vector<unsigned char> pixels;
    int pixelsVersion = 0;

    void setFillAmount(float v);
};

} // namespace engine
