/*
 * Keeps the fill within 0..1, which direct writes to fillAmount bypass.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float v) { fillAmount = std::clamp(v, 0.0f, 1.0f); }

} // namespace engine
