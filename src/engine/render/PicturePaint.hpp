#pragma once
#include "engine/render/TextureLibrary.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

// Drawing in code with signed distances: shapes are distance functions over uv (0..1 across each side),
// turned into coverage with a one-pixel soft edge, so one painter serves any size.
using Rgba = glm::vec4;
using Shader = std::function<Rgba(glm::vec2 uv, float px)>;

// Paints every pixel of a w x h picture; `px` is one pixel in uv units.
Picture paint(int w, int h, const Shader& fn);
// Coverage of a signed distance (in uv units) with a one-pixel soft edge.
float cover(float d, float px);
// `top` over `bottom`, straight alpha.
Rgba over(Rgba top, Rgba bottom);

float sdCircle(glm::vec2 p, glm::vec2 c, float r);
float sdBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round = 0.0f);
float sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
// Any simple polygon, points in order.
float sdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v);

} // namespace engine
