/*
 * Holds the program's single RenderSettings object and gives ResetHook a function that restores
 * its defaults.
 */
#include "engine/render/RenderSettings.hpp"

#include "engine/core/StaticReset.hpp"

namespace engine {

RenderSettings& RenderSettings::current() {
    static RenderSettings s;
    return s;
}

void RenderSettings::reset() { current() = RenderSettings{}; }

static ResetHook renderSettingsReset([] { RenderSettings::reset(); });

} // namespace engine
