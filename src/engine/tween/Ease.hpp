#pragma once

namespace engine {

// Easing curves of the tween module; OutQuad is the default.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// Maps linear progress t (0..1) to eased progress.
float evaluateEase(Ease ease, float t);

} // namespace engine
